/*
 * Implements the out-of-line SqlBuilder pieces. Each one appends SQL text to sql_ and the matching
 * values to values_ in the same order, so placeholders and values stay aligned.
 */
#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QDateTime>

SqlBuilder& SqlBuilder::add(const SqlBuilder& other)
{
    sql_ += other.sql_;
    values_ += other.values_;
    return *this;
}

SqlBuilder& SqlBuilder::addIn(const QString& prefix, const QString& column,
                              const QStringList& values, const QString& suffix)
{
    sql_ += prefix;
    if (values.isEmpty()) {
        // An empty list yields "1=0", which holds for no row and keeps "in ()" out of the SQL.
        sql_ += QStringLiteral("1=0");
    } else {
        QStringList marks;
        marks.reserve(values.size());
        for (const QString& v : values) {
            marks << QStringLiteral("?");
            values_.append(v);
        }
        // Values ["a","b"] on column F_type give "F_type in (?,?)", with both values bound.
        sql_ += column + QStringLiteral(" in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql_ += suffix;
    return *this;
}

namespace {
SqlBuilder likePiece(const QString& before, const QString& pattern)
{
    return {before + QStringLiteral(" like ? escape '\\' "), pattern};
}
}  // namespace

QString SqlBuilder::likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // Each of \, %, _ and [ gets a backslash in front: "50%_x" becomes "50\%\_x".
        if (c == u'\\' || c == u'%' || c == u'_' || c == u'[') out += u'\\';
        out += c;
    }
    return out;
}

SqlBuilder SqlBuilder::likeContains(const QString& before, const QString& text)
{
    return likePiece(before, QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%'));
}

SqlBuilder SqlBuilder::likeStartsWith(const QString& before, const QString& text)
{
    return likePiece(before, likeLiteral(text) + QLatin1Char('%'));
}

SqlBuilder SqlBuilder::pathOrBelow(const QString& expr, const QString& path, QChar separator)
{
    // For path "a\b" with separator '\', the bound values are "a\b" and the escaped "a\b\"
    // followed by "%", so a\bc stays out.
    SqlBuilder q(QLatin1Char('(') + expr + QStringLiteral(" = ? or "), path);
    q.add(likeStartsWith(expr, path + separator));
    q.add(QStringLiteral(") "));
    return q;
}

QVariant SqlBuilder::normalized(const QVariant& value)
{
    // Dates and date-times become text, bools become 1 or 0, and other values pass through
    // unchanged.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}
