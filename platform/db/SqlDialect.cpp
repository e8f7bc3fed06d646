/*
 * Rewrites and produces SQL for the engine held in engine_. adapt patches hand-written text: on
 * SQLite it gives coalesce(...,'') back its NOCASE collation, and on Postgres it adds an empty
 * escape clause to like. The other methods return engine-specific fragments or whole statements,
 * with empty text where an engine has no such statement.
 */
#include "platform/db/SqlDialect.h"

#include <QRegularExpression>

QString SqlDialect::adapt(const QString& sql) const
{
    if (engine_ == DbEngine::Sqlite) {
        // A function result loses its column's NOCASE collation in SQLite, and the lists
        // compare "coalesce(F_x,'') = ?" everywhere: give that expression NOCASE again.
        static const QRegularExpression blankDefault(QStringLiteral(R"(\bcoalesce\(\s*([A-Za-z_][\w.]*)\s*,\s*''\s*\))"),
                                                     QRegularExpression::CaseInsensitiveOption);
        // Text without "coalesce" is returned as it is, skipping the regex.
        if (!sql.contains(QLatin1String("coalesce"), Qt::CaseInsensitive)) return sql;
        QString out = sql;
        // "coalesce(F_name,'') = ?" becomes "(coalesce(F_name,'') collate nocase) = ?".
        out.replace(blankDefault, QStringLiteral("(coalesce(\\1,'') collate nocase)"));
        return out;
    }
    if (engine_ != DbEngine::Postgres) return sql;
    // A like operand is a placeholder or a quoted literal; an escape clause already
    // written is left alone.
    static const QRegularExpression like(
        QStringLiteral(R"((\blike\s+(?:\?|'(?:[^']|'')*'))(?!\s+escape\b))"),
        QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(QLatin1String("like"), Qt::CaseInsensitive)) return sql;
    QString out = sql;
    // An empty escape clause makes a backslash an ordinary pattern character on Postgres, as it is
    // on the other engines when no escape is written: "F_x like ?" becomes "F_x like ? escape ''".
    out.replace(like, QStringLiteral("\\1 escape ''"));
    return out;
}

QString SqlDialect::selectTop(int n, const QString& afterSelect) const
{
    // selectTop(10, "F_ID from t") gives "select top 10 F_ID from t" here and "select F_ID from t
    // limit 10" on the other engines.
    if (engine_ == DbEngine::SqlServer)
        return QStringLiteral("select top %1 %2").arg(n).arg(afterSelect);
    return QStringLiteral("select %1 limit %2").arg(afterSelect).arg(n);
}

QString SqlDialect::length(const QString& expr) const
{
    return engine_ == DbEngine::SqlServer ? QStringLiteral("len(%1)").arg(expr)
                                          : QStringLiteral("length(%1)").arg(expr);
}

QString SqlDialect::right(const QString& expr, int n) const
{
    switch (engine_) {
    case DbEngine::SqlServer: return QStringLiteral("right(%1,%2)").arg(expr).arg(n);
    case DbEngine::Postgres: return QStringLiteral("right(%1,%2)").arg(expr).arg(n);
    // A negative start in substr counts from the end, so substr(x,-3) gives the last three
    // characters.
    case DbEngine::Sqlite: return QStringLiteral("substr(%1,-%2)").arg(expr).arg(n);
    }
    return {};
}

QString SqlDialect::concat(const QString& a, const QString& b) const
{
    return engine_ == DbEngine::SqlServer ? QStringLiteral("(%1 + %2)").arg(a, b)
                                          : QStringLiteral("(%1 || %2)").arg(a, b);
}

SqlBuilder SqlDialect::daysFromToday(const QString& expr, const QDate& today) const
{
    switch (engine_) {
    // Each form is positive when the date in expr falls after today; today binds as "yyyy-MM-dd"
    // text through SqlBuilder.
    case DbEngine::SqlServer: return {QStringLiteral("datediff(day, cast(? as date), %1)").arg(expr), today};
    case DbEngine::Postgres: return {QStringLiteral("(cast(%1 as date) - cast(? as date))").arg(expr), today};
    case DbEngine::Sqlite:
        // substr keeps the first ten characters, so a stored time part does not make the
        // difference fractional.
        return {QStringLiteral("cast(julianday(substr(%1,1,10)) - julianday(?) as integer)").arg(expr), today};
    }
    return {};
}

QString SqlDialect::lockTableStatement(const QString& table) const
{
    switch (engine_) {
    case DbEngine::Postgres: return QStringLiteral("lock table %1 in share row exclusive mode").arg(table);
    // tablockx with holdlock takes an exclusive table lock that is held to the end of the
    // transaction.
    case DbEngine::SqlServer: return QStringLiteral("select top 0 1 from %1 with (tablockx, holdlock)").arg(table);
    // SQLite has no table-lock statement, so the result is empty.
    case DbEngine::Sqlite: return {};
    }
    return {};
}

QString SqlDialect::shrinkStatement(const QString& databaseName) const
{
    switch (engine_) {
    case DbEngine::SqlServer: return QStringLiteral("dbcc shrinkdatabase(%1)").arg(quoteIdentifier(databaseName));
    case DbEngine::Postgres: return QStringLiteral("vacuum");
    case DbEngine::Sqlite: return QStringLiteral("vacuum");
    }
    return {};
}

QString SqlDialect::backupStatement(const QString& databaseName) const
{
    switch (engine_) {
    // Without "with init" the server appends another backup set to an existing file,
    // and a restore would read the oldest one.
    case DbEngine::SqlServer:
        // The file path binds to the placeholder, and the database name is quoted as an
        // identifier.
        return QStringLiteral("backup database %1 to disk = ? with init").arg(quoteIdentifier(databaseName));
    case DbEngine::Sqlite: return QStringLiteral("vacuum into ?");
    case DbEngine::Postgres: return {};
    }
    return {};
}

QString SqlDialect::quoteIdentifier(const QString& name) const
{
    if (engine_ == DbEngine::SqlServer)
        return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QStringLiteral("]]")) + QLatin1Char(']');
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
