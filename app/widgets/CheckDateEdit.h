#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date picker with a tick box in front: unticked means "no date" (an open range end,
// an unset optional date). The date stays editable only while ticked.
class CheckDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit CheckDateEdit(QWidget* parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);
    QDate date() const;
    void setDate(const QDate& date);
    QDateEdit* dateEdit() const { return edit_; }
    QCheckBox* checkBox() const { return check_; }

signals:
    void changed();

private:
    QCheckBox* check_;
    QDateEdit* edit_;
};
