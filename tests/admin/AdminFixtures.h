/*
 * Supports the maintenance tests with helpers that read and shape a whole database. snapshot turns
 * every row of every table listed by Schema::tables into one text, sorted per table, so that two
 * states of a database can be compared as a whole. addDemoRows fills the database through DemoData
 * and then adds one picture row and one attached-file row holding binary data. refuseDeletes makes
 * a chosen table reject deletes: in SQLite with a trigger alone, and on the other engine with a
 * plpgsql function and a row trigger.
 */
#pragma once

// Small fixtures shared by the maintenance suites.
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Schema.h"
#include "tools/quillan/DemoData.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every row of every table of the program, each row as one text, sorted per table.
inline QMap<QString, QStringList> snapshot(Database& db)
{
    QMap<QString, QStringList> tables;
    for (const Schema::Table& t : Schema::tables()) {
        QStringList rows;
        // select * keeps every column in the table's own column order, so rows from two snapshots
        // line up cell by cell.
        QSqlQuery q = db.exec(SqlBuilder(QStringLiteral("select * from ") + t.name));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                // Nulls are shown as <null>, byte arrays as hex, and every other value goes
                // through DateText::asText, so that equal values give equal text.
                cells << (v.isNull() ? QStringLiteral("<null>")
                                     : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                          : DateText::asText(v));
            }
            rows << cells.join(QLatin1Char('|'));
        }
        // Sorting makes the comparison independent of the order in which the engine returns rows.
        rows.sort();
        tables.insert(t.name, rows);
    }
    return tables;
}

inline int rowCount(Database& db, const QString& table)
{
    // The table name is joined into the SQL, so it must be a name written by the test.
    return db.scalar(SqlBuilder(QStringLiteral("select count(*) from ") + table)).toInt();
}

// A few contracts with every kind of record (a picture and an attached file for sure),
// their clients, code lists and trees.
inline void addDemoRows(Database& db)
{
    DemoData::Options options;
    options.contracts = 6;
    DemoData::install(db, options);
    // The blob is 306 bytes: 4 leading bytes, 300 zero bytes and 2 trailing bytes. The explicit
    // lengths keep the embedded zero bytes.
    QByteArray picture("\xff\xd8\xff\xe0", 4);
    picture.append(QByteArray(300, '\0')).append("\xff\xd9", 2);
    db.execute(SqlBuilder(QStringLiteral("insert into t_TPrec (F_cltID, F_FileName, F_FileExt, F_HTimage) "
                                         "values ((select max(F_cltID) from Contract), ?, ?, ?)"),
                          QStringLiteral("扫描件"), QStringLiteral(".jpg"), QVariant(picture)));
    // The picture goes to the highest contract id and the file to the lowest. The file blob is
    // given 11 bytes so the zero byte and the byte after it are stored too.
    db.execute(SqlBuilder(QStringLiteral("insert into t_FJrec (F_cltID, F_fileName, F_fileExt, F_fileOLE) "
                                         "values ((select min(F_cltID) from Contract), ?, ?, ?)"),
                          QStringLiteral("合同正文"), QStringLiteral(".pdf"), QVariant(QByteArray("%PDF-1.4\n\0\x01", 11))));
}

// The database refuses to delete rows of a table.
inline void refuseDeletes(Database& db, const QString& table)
{
    if (db.engine() == DbEngine::Sqlite) {
        // raise(abort) fails the statement that tries the delete.
        db.execute(QStringLiteral("create trigger refuse_delete before delete on %1 "
                                  "begin select raise(abort, 'refused'); end").arg(table));
        return;
    }
    // This path serves any engine other than SQLite. The function raises an error, and the trigger
    // runs it before each row that is deleted.
    db.execute(QStringLiteral("create function refuse_delete() returns trigger language plpgsql as $$ begin "
                              "raise exception 'refused'; end $$"));
    db.execute(QStringLiteral("create trigger refuse_delete before delete on %1 for each row "
                              "execute function refuse_delete()").arg(table));
}
