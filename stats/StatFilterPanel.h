#pragma once

#include "stats/StatListKind.h"

#include <QHash>
#include <QWidget>

class CheckDateEdit;
class QComboBox;
class QLineEdit;
class RadioGroup;

// The filters of a statistics list, built from its description: the two date pickers
// (the change list: its period group, its change-date and approval-date pickers), one
// box per text filter in the description's order, the radio groups. Every control is
// named as the description names it.
class StatFilterPanel : public QWidget {
    Q_OBJECT
public:
    explicit StatFilterPanel(const StatListKind& kind, QWidget* parent = nullptr);

    // As the window opens: the pickers on the first of the month and today, unticked;
    // the salesperson and department lists by the operator's data scope.
    void setDefaults();
    // The filters as they stand.
    StatListFilter filter() const;
    // The date line of the reports (memoDate).
    QString dateTitle() const;

    // The box of a text filter, by its control name; nullptr when the list has none.
    QWidget* box(const QString& control) const { return boxes_.value(control); }
    QLineEdit* lineEdit(const QString& control) const;
    QComboBox* comboBox(const QString& control) const;
    RadioGroup* radioGroup(const QString& control) const;

    // Picks a contract type or a client into a browse box, as its button does.
    void pickType();
    void pickClient(QLineEdit* box);

    CheckDateEdit* dtpFromDate;      // the change list: dtpFromdate
    CheckDateEdit* dtpToDate;        // the change list: dtpTodate
    CheckDateEdit* dtpFromDate1 = nullptr;   // approval dates of the change list
    CheckDateEdit* dtpToDate1 = nullptr;
    RadioGroup* periodGroup = nullptr;       // the change list: "本年", "历史"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBox(const StatTextFilter& f);
    void periodChanged();

    const StatListKind& kind_;
    QHash<QString, QWidget*> boxes_;
    QHash<QString, RadioGroup*> groups_;
    QWidget* changeDates_ = nullptr;   // the change-date pickers, shown for "历史"
    QString pickedType_;
};
