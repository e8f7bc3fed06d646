#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class RecordSet;

// The reminder centre's lists as an iCalendar file (RFC 5545) that calendar programs
// import: one all-day event per row, on the row's date. Each row keeps its UID from one
// export to the next (the money line's, the contract's or the reminder's own key), so
// importing again updates the events instead of adding them twice.
namespace AwokeCalendar {

struct Event {
    QString uid;
    QDate day;
    QString summary;       // what is due and the contract
    QString description;   // amounts, parties, topic and text, one per line
};

// The events of the rows of list 1..6 as the centre read them. `domain` tells apart the
// keys of different databases ("<kind>-<key>@<domain>").
QList<Event> events(int number, const RecordSet& rows, const QString& domain);

// The calendar holding the events.
QByteArray calendarText(const QList<Event>& events);
// Writes the calendar to the file in one piece; false with the reason when it could not.
bool writeCalendar(const QString& path, const QList<Event>& events, QString* error = nullptr);

}  // namespace AwokeCalendar
