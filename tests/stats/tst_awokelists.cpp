// The six lists of the reminder centre over one register seeded around today: which rows
// each lists for a day count, with the whole days from the workstation's today, on every
// engine and in a server session whose clock is a day away.
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "stats/AwokeCalendar.h"
#include "stats/AwokeLists.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <libical/ical.h>

namespace {

// Days from today the register holds something due on, on both sides.
const QList<int> kOffsets = {-1, 0, 1, 3, 4, 31, 32};

QString code(int direction, int offset)
{
    return (direction == 1 ? QStringLiteral("R") : QStringLiteral("P")) + QString::number(offset);
}

// Per side and day: a contract ending then, a money line due then, a reminder then. Lines
// already received or received on an unknown day, and contracts without an end date, are
// never due; a line stored with a time of day is due on its day.
void seed(Database& db, const QDate& today)
{
    int clt = 0;
    for (int direction : {1, -1}) {
        for (int offset : kOffsets) {
            const QDate day = today.addDays(offset);
            ++clt;
            db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID,F_code,F_name,F_SFflag,F_beginDate,"
                                                 "F_endDate) values (?,?,?,?,?,?)"),
                                  clt, code(direction, offset), QStringLiteral("合同"), direction,
                                  DateText::kUnsetDate, day));
            db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID,F_OldCode,F_YSprice,F_YSdate,F_SKdate) "
                                                 "values (?,?,?,?,?)"),
                                  clt, code(direction, offset), 100.0, day, DateText::kUnsetDate));
            db.execute(SqlBuilder(QStringLiteral("insert into t_TXrec (F_cltID,F_awokeDate,F_awokeTime,F_caption) "
                                                 "values (?,?,?,?)"),
                                  clt, day, QStringLiteral("09:00"), code(direction, offset)));
            if (offset == 0) {
                db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID,F_OldCode,F_YSprice,F_YSdate,"
                                                     "F_SKdate) values (?,'received',1,?,?)"),
                                      clt, day, day));
                db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID,F_OldCode,F_YSprice,F_YSdate) "
                                                     "values (?,'unknown',1,?)"),
                                      clt, day));
            }
            if (offset == 1)
                db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID,F_OldCode,F_YSprice,F_YSdate,"
                                                     "F_SKdate) values (?,'timed',1,?,?)"),
                                      clt, DateText::of(day) + QStringLiteral(" 09:30:00"), DateText::kUnsetDate));
        }
        for (const QVariant& none : {QVariant(DateText::kUnsetDate), QVariant()}) {
            ++clt;
            db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID,F_code,F_SFflag,F_endDate) "
                                                 "values (?,?,?,?)"),
                                  clt, QStringLiteral("noend%1").arg(clt), direction, none));
        }
    }
}

// "code:days" per row, as listed.
QStringList listed(Database& db, int number, int days, const QDate& today)
{
    RecordSet rs(&db);
    rs.open(AwokeLists::statement(db.dialect(), number, days, today));
    QStringList rows;
    const int c = rs.fieldIndex(QStringLiteral("F_code"));
    const int n = rs.fieldIndex(QStringLiteral("f_num"));
    for (int r = 0; r < rs.rowCount(); ++r) rows << rs.value(r, c).toString() + QLatin1Char(':') + rs.value(r, n).toString();
    return rows;
}

}  // namespace

class TestAwokeLists : public QObject {
    Q_OBJECT

private slots:
    void listsWhatFallsDueFromToday_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("days");
        for (const QString& e : testEngines()) {
            // A server a day ahead of every workstation and one a day behind.
            QStringList zones = {QString()};
            if (e == QLatin1String("postgres")) zones << QStringLiteral("Pacific/Kiritimati") << QStringLiteral("Etc/GMT+12");
            for (const QString& zone : zones)
                for (int days : {1, 3, 31})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 N=%3").arg(e, zone).arg(days))) << e << zone << days;
        }
    }
    void listsWhatFallsDueFromToday()
    {
        QFETCH(QString, engine);
        QFETCH(QString, zone);
        QFETCH(int, days);
        TestDatabase t(engine);
        if (!zone.isEmpty()) t->scalar(SqlBuilder(QStringLiteral("select set_config('TimeZone', ?, false)"), zone));
        const QDate today = QDate::currentDate();
        seed(t.db(), today);
        for (int number = 1; number <= AwokeLists::kCount; ++number) {
            const AwokeLists::List& list = AwokeLists::list(number);
            QStringList expected;
            for (int offset : kOffsets) {
                if (offset < 0 || offset > days) continue;
                expected << code(list.direction, offset) + QLatin1Char(':') + QString::number(offset);
                if (offset == 1 && list.source == AwokeLists::Source::Money) expected << expected.last();
            }
            QCOMPARE(listed(t.db(), number, days, today), expected);
        }
    }

    // Today alone (the tray's count), and no further ahead than 31 days.
    void todayAloneAndAtMostAMonth()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        const QDate today = QDate::currentDate();
        seed(t.db(), today);
        QCOMPARE(listed(t.db(), 3, 0, today), (QStringList{"R0:0"}));
        QCOMPARE(listed(t.db(), 4, 99, today).size(), 5);   // 0, 1, 3, 4, 31: not 32
        const AwokeLists::DueCounts due = AwokeLists::dueOn(t.db(), today);
        QCOMPARE(AwokeLists::dueText(due), QStringLiteral("今日到期：应收款 1 笔，应付款 1 笔，到期合同 2 份，事务提醒 2 条"));
        QVERIFY(!AwokeLists::dueOn(t.db(), today.addDays(-2)).any());
    }

    // The calendar file read back with libical: one all-day event per listed row, on its
    // day, and the same UIDs when the rows are exported again after a change.
    void calendarRoundTrip()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        const QDate today = QDate::currentDate();
        seed(t.db(), today);
        QTemporaryDir dir;
        const auto exported = [&](const QString& name) {
            QList<AwokeCalendar::Event> events;
            for (int number = 1; number <= AwokeLists::kCount; ++number) {
                RecordSet rs(&t.db());
                rs.open(AwokeLists::statement(t->dialect(), number, 3, today));
                events += AwokeCalendar::events(number, rs, QStringLiteral("test"));
            }
            const QString path = dir.filePath(name);
            QString error;
            if (!AwokeCalendar::writeCalendar(path, events, &error)) qFatal("%s", qPrintable(error));
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            // uid → "day|summary|description"
            QMap<QString, QString> read;
            icalcomponent* calendar = icalparser_parse_string(file.readAll().constData());
            if (!calendar) return read;
            for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
                 e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
                const icaltimetype start = icalcomponent_get_dtstart(e);
                const icaltimetype end = icalcomponent_get_dtend(e);
                const QDate day(start.year, start.month, start.day);
                const bool allDay = start.is_date && end.is_date && QDate(end.year, end.month, end.day) == day.addDays(1);
                read.insert(QString::fromUtf8(icalcomponent_get_uid(e)),
                            QStringLiteral("%1|%2|%3|%4")
                                .arg(day.toString(Qt::ISODate), allDay ? "all-day" : "timed",
                                     QString::fromUtf8(icalcomponent_get_summary(e)),
                                     QString::fromUtf8(icalcomponent_get_description(e))));
            }
            icalcomponent_free(calendar);
            return read;
        };
        const QMap<QString, QString> first = exported(QStringLiteral("a.ics"));
        // 2 sides × (money 0,1,1 timed,3 + contracts 0,1,3 + reminders 0,1,3)
        QCOMPARE(first.size(), 20);
        const QString day3 = today.addDays(3).toString(Qt::ISODate);
        const QString r3 = first.value(QStringLiteral("tx-%1@test").arg(t->scalar("select F_ID from t_TXrec where F_caption = 'R3'").toString()));
        QCOMPARE(r3, day3 + QStringLiteral("|all-day|R3：合同（R3）|提醒时间：09:00\n业务主题：R3"));
        for (const QString& v : first) QVERIFY2(v.section(QLatin1Char('|'), 1, 1) == QLatin1String("all-day"), qPrintable(v));

        t->execute("update t_TXrec set F_caption = 'R3 改' where F_caption = 'R3'");
        const QMap<QString, QString> second = exported(QStringLiteral("b.ics"));
        QCOMPARE(second.keys(), first.keys());
        QVERIFY(second.value(first.key(r3)).contains(QStringLiteral("R3 改")));
    }
};

QTEST_GUILESS_MAIN(TestAwokeLists)
#include "tst_awokelists.moc"
