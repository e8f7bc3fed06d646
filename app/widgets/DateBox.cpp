/*
 * A QDateEdit that starts at today, with a calendar pop-up, a year-month-day display and a lowest
 * date read from DateText::kShownFrom.
 */
#include "app/widgets/DateBox.h"

#include "platform/db/DateText.h"

DateBox::DateBox(QWidget* parent) : QDateEdit(QDate::currentDate(), parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setMinimumDate(firstDate());
}

QDate DateBox::firstDate()
{
    return QDate::fromString(DateText::kShownFrom, Qt::ISODate);
}
