#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A group of radio buttons chosen by index (0 is the first item), laid out in a row.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;

signals:
    // The user clicked an item (also when it was chosen already).
    void itemClicked(int index);

private:
    QButtonGroup* group_;
};
