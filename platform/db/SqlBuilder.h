#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A statement assembled from fixed SQL pieces, each with its own bound values.
// Values never become part of the SQL text: a piece carries "?" placeholders and the
// values travel beside it, in order. Only identifiers and fixed keywords are text.
class SqlBuilder {
public:
    SqlBuilder() = default;
    SqlBuilder(const QString& sql) : sql_(sql) {}             // NOLINT: fixed text is a statement
    SqlBuilder(const char* sql) : sql_(QString::fromUtf8(sql)) {}  // NOLINT
    template <typename Value, typename... Values>
    SqlBuilder(const QString& sql, const Value& value, const Values&... values) : sql_(sql)
    {
        bind(value);
        (bind(values), ...);
    }

    // Appends a fixed piece and the values of its placeholders.
    template <typename... Values>
    SqlBuilder& add(const QString& piece, const Values&... values) {
        sql_ += piece;
        (bind(values), ...);
        return *this;
    }
    SqlBuilder& add(const SqlBuilder& other);

    // "column in (?,?,?) " with one placeholder per value; an empty list is a valid
    // condition that holds for no row ("1=0 ").
    SqlBuilder& addIn(const QString& prefix, const QString& column, const QStringList& values,
                      const QString& suffix = QStringLiteral(" "));

    // "<before> like ? escape '\' " that finds the text as typed: "%", "_", "[" (a wildcard
    // on SQL Server) and the escape character itself match only themselves. The same
    // piece is valid on every engine. `before` is what precedes "like" ("and coalesce(F_name,'')").
    static SqlBuilder likeContains(const QString& before, const QString& text);
    static SqlBuilder likeStartsWith(const QString& before, const QString& text);
    // "(<expr> = ? or <expr> like ? escape '\') ": a path itself or anything below it,
    // whole segments only (a\b takes in a\b\c, never a\bc).
    static SqlBuilder pathOrBelow(const QString& expr, const QString& path, QChar separator);
    // The text as a like pattern (for the escape clause above) that matches only itself.
    static QString likeLiteral(const QString& text);

    const QString& sql() const { return sql_; }
    const QVariantList& values() const { return values_; }
    bool isEmpty() const { return sql_.trimmed().isEmpty(); }

    // Dates travel as text "yyyy-MM-dd" (or with the time): drivers convert QDateTime to
    // UTC on some engines, which shifts a date by a day.
    static QVariant normalized(const QVariant& value);

private:
    void bind(const QVariant& value) { values_.append(normalized(value)); }
    void bind(const QString& value) { values_.append(value); }
    void bind(const char* value) { values_.append(QString::fromUtf8(value)); }
    void bind(int value) { values_.append(value); }
    void bind(qint64 value) { values_.append(value); }
    void bind(double value) { values_.append(value); }
    void bind(bool value) { values_.append(value ? 1 : 0); }
    void bind(const QVariantList& list) { for (const auto& v : list) bind(v); }

    QString sql_;
    QVariantList values_;
};
