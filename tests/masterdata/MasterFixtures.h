/*
 * Test helpers that write and read the category tree and run plain selects. seedTree and
 * storedTree only touch the t_treecode rows of one F_flag, so trees under other flags are left
 * alone; column returns the first field of any query as text.
 */
#pragma once

// Small fixtures shared by the master data suites.
#include "platform/db/Database.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QMetaType>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>


struct TreeRow {
    // path is stored as F_likecode. A child's path is its parent's path, a backslash and its own
    // name.
    QString code, name, path;
};
// Lets TreeRow travel in a QVariant, as test data columns need.
Q_DECLARE_METATYPE(TreeRow)

// Replaces the category tree of a flag.
inline void seedTree(Database& db, const QString& flag, const QList<TreeRow>& rows)
{
    // Clearing the flag first leaves exactly the rows given, so a seed never adds to what an
    // earlier case left behind.
    db.execute(SqlBuilder(QStringLiteral("delete from t_treecode where F_flag = ?"), flag));
    for (const TreeRow& r : rows)
        db.execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_code, F_name, F_likecode, F_flag) values (?, ?, ?, ?)"),
                              r.code, r.name, r.path, flag));
}

// code -> path of a tree, in code order, as "code=path" texts.
inline QStringList storedTree(Database& db, const QString& flag)
{
    QStringList out;
    QSqlQuery q = db.exec(SqlBuilder(QStringLiteral("select F_code, F_name, F_likecode from t_treecode where F_flag = ? "
                                                    "order by F_code"),
                                     flag));
    while (q.next()) out << q.value(0).toString() + QLatin1Char('=') + q.value(2).toString();
    return out;
}

inline QStringList column(Database& db, const QString& select)
{
    QStringList out;
    // Runs the caller's SQL as given and collects the first column of every row as text.
    QSqlQuery q = db.exec(select);
    while (q.next()) out << q.value(0).toString();
    return out;
}
