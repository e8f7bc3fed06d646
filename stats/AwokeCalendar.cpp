/*
 * Turns the rows of one reminder-centre list into all-day calendar events and writes them out with
 * libical. events maps each row that has a valid date to an Event whose uid joins a source kind,
 * the row's F_recID and a domain; summaryOf and descriptionOf build its texts from the list's
 * columns. calendarText wraps all the events in one VCALENDAR, and writeCalendar saves that text
 * through QSaveFile, so the old file is replaced only when the whole write commits.
 */
#include "stats/AwokeCalendar.h"

#include "app/grid/GridColumn.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "stats/AwokeLists.h"

#include <QSaveFile>
#include <libical/ical.h>
#include <memory>

namespace AwokeCalendar {

namespace {

// The kind prefix keeps keys from different tables apart: a money line and a reminder with the
// same F_recID get uids starting "sk-" and "tx-".
QString kindOf(AwokeLists::Source source)
{
    switch (source) {
    case AwokeLists::Source::Money: return QStringLiteral("sk");
    case AwokeLists::Source::ContractEnd: return QStringLiteral("ht");
    case AwokeLists::Source::Reminder: return QStringLiteral("tx");
    }
    return {};
}

// Direction 1 reads as receivable and any other as payable; a receivable money row gives
// "应收款到期：name（code）".
QString summaryOf(const AwokeLists::List& list, const RecordSet& rows, int row)
{
    const auto text = [&](const char* field) {
        return gridCellText(rows, row, rows.fieldIndex(QLatin1String(field)), QString()).trimmed();
    };
    const QString contract = text("F_Name") + QStringLiteral("（") + text("F_code") + QStringLiteral("）");
    switch (list.source) {
    case AwokeLists::Source::Money:
        return (list.direction == 1 ? QStringLiteral("应收款到期：") : QStringLiteral("应付款到期：")) + contract;
    case AwokeLists::Source::ContractEnd: return QStringLiteral("合同到期：") + contract;
    case AwokeLists::Source::Reminder: return text("F_caption") + QStringLiteral("：") + contract;
    }
    return contract;
}

// The row's other columns, as the list titles and shows them, those with a value.
QString descriptionOf(const AwokeLists::List& list, const RecordSet& rows, int row)
{
    QStringList lines;
    for (const GridColumn& c : list.columns) {
        const QString field = c.fieldName.toLower();
        // Code and name are already in the summary, the day count changes daily, and the list's
        // own date becomes DTSTART, so these columns are left out.
        if (field == QLatin1String("f_code") || field == QLatin1String("f_name") || field == QLatin1String("f_num") ||
            field == list.dateField.toLower())
            continue;
        // The column's display format is used, so amounts read as in the grid; an empty value is
        // skipped, and with no lines the event gets no DESCRIPTION.
        const QString value = gridCellText(rows, row, rows.fieldIndex(c.fieldName), c.displayFormat).trimmed();
        if (!value.isEmpty()) lines << c.title + QStringLiteral("：") + value;
    }
    return lines.join(QLatin1Char('\n'));
}

// icaltime_null_date yields a date-only value, so DTSTART and DTEND are written as dates and the
// event is all-day.
icaltimetype dateOf(const QDate& day)
{
    icaltimetype t = icaltime_null_date();
    t.year = day.year();
    t.month = day.month();
    t.day = day.day();
    return t;
}

// Deleter for unique_ptr, so the calendar is freed on every path; freeing it also frees the events
// added to it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

}  // namespace

QList<Event> events(int number, const RecordSet& rows, const QString& domain)
{
    const AwokeLists::List& list = AwokeLists::list(number);
    QList<Event> out;
    // A closed record set gives no events.
    if (!rows.isOpen()) return out;
    const int key = rows.fieldIndex(QStringLiteral("F_recID"));
    const int date = rows.fieldIndex(list.dateField);
    for (int row = 0; row < rows.rowCount(); ++row) {
        Event e;
        // Only the first ten characters of the stored text are read, which drops a time of day; a
        // row whose date does not parse is skipped.
        e.day = DateText::toDate(DateText::fromDb(rows.value(row, date)).left(10));
        if (!e.day.isValid()) continue;
        e.uid = QStringLiteral("%1-%2@%3").arg(kindOf(list.source), rows.value(row, key).toString(), domain);
        e.summary = summaryOf(list, rows, row);
        e.description = descriptionOf(list, rows, row);
        out << e;
    }
    return out;
}

QByteArray calendarText(const QList<Event>& events)
{
    std::unique_ptr<icalcomponent, ComponentFree> calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Lumora//Contract reminders//ZH"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // One UTC stamp is shared by all events of an export.
    const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    for (const Event& e : events) {
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(e.uid.toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(e.day)));
        // An all-day event ends (exclusively) on the next day.
        icalcomponent_add_property(event, icalproperty_new_dtend(dateOf(e.day.addDays(1))));
        icalcomponent_add_property(event, icalproperty_new_summary(e.summary.toUtf8().constData()));
        if (!e.description.isEmpty())
            icalcomponent_add_property(event, icalproperty_new_description(e.description.toUtf8().constData()));
        // Transparent, so the events do not mark the day as busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r variant returns a buffer the caller owns; it is copied into the QByteArray and then
    // freed.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

bool writeCalendar(const QString& path, const QList<Event>& events, QString* error)
{
    QSaveFile file(path);
    // A failure in open, write or commit leaves any existing file unchanged and reports
    // QSaveFile's reason.
    if (!file.open(QIODevice::WriteOnly) || file.write(calendarText(events)) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace AwokeCalendar
