/*
 * Pairs a check box with a DateBox in one row, the date taking the spare width. The box starts
 * ticked, so the date starts enabled. A toggle and a date change both reach listeners as the
 * single changed() signal.
 */
#include "app/widgets/CheckDateEdit.h"

#include "app/widgets/DateBox.h"

#include <QCheckBox>
#include <QHBoxLayout>

CheckDateEdit::CheckDateEdit(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    check_ = new QCheckBox(this);
    edit_ = new DateBox(this);
    check_->setChecked(true);
    layout->addWidget(check_);
    layout->addWidget(edit_, 1);
    // Focus given to the whole widget goes to the date box.
    setFocusProxy(edit_);
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        edit_->setEnabled(on);
        emit changed();
    });
    connect(edit_, &QDateEdit::dateChanged, this, &CheckDateEdit::changed);
}

bool CheckDateEdit::isChecked() const { return check_->isChecked(); }
void CheckDateEdit::setChecked(bool checked) { check_->setChecked(checked); }
QDate CheckDateEdit::date() const { return edit_->date(); }
void CheckDateEdit::setDate(const QDate& date) { edit_->setDate(date); }
