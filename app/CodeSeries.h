#pragma once

#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

class Database;

// Numbered series: contract codes "HT-yyyymmdd-001", client codes "0001", category tree
// codes of three digits per level. The next code follows the highest existing one.
//
// A series is a head followed by ASCII digits only; its highest code is the one with the
// greatest number, not the longest or the last as text, and codes of any other shape
// (typed by hand: "HT-20240105-001-1", "HT-20240105-002补") are no part of it. A serial
// that is full widens instead of wrapping to zeros (HT-20240105-999 is followed by
// HT-20240105-1000, client 9999 by 10000): a wrapped code would repeat an existing one.
// Tree codes cannot widen (every level has three digits), so a parent's 1000th child is
// refused.
class CodeSeriesError : public std::runtime_error {
public:
    explicit CodeSeriesError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

namespace CodeSeries {

// The trailing digits of text plus one, keeping at least their width ("005" → "006",
// "999" → "1000"). Throws when text does not end in a digit.
QString incrementTail(const QString& text, int digits);

// The code after the highest of `codes` that is head followed by digits only (heads
// compare without case, as the databases compare codes); head + 0..01 when none is. The
// serial keeps at least `digits` digits and the width of the code it follows.
QString nextInSeries(const QString& head, const QStringList& codes, int digits);
// The contract series of a day: prefix + yyyymmdd + "-" + serial.
QString dateHead(const QString& prefix, const QDate& today);
QString nextDateCode(const QStringList& codes, const QString& prefix, int digits, const QDate& today);
// The client series: its head is what precedes the last `digits` characters of the
// highest code (as text) that ends in that many digits (a shorter code of digits only has
// an empty head). Throws when there are codes but none of that shape: nothing to continue.
QString nextSerialCode(const QStringList& codes, int digits);

// The code of a new node from the highest code M found under the prefix (see
// TdmData::NextTreeCode): mode 1 a sibling of code, mode 2 a child of code.
QString nextTreeCode(const QString& code, const QString& highestUnderPrefix, int mode);
// The prefix whose codes nextTreeCode looks at ("" = the first level).
QString treePrefix(const QString& code, int mode);

// The stored codes each series is continued from, and their reading.
SqlBuilder contractCodesStatement(const QDate& today);
SqlBuilder clientCodesStatement();
QStringList readCodes(Database& db, const SqlBuilder& statement);

// The next contract number of the day and the next client number as stored now. Throws
// CodeSeriesError, DbError. A writer takes them inside its transaction after locking the
// table, so that no other workstation takes the same number meanwhile.
QString nextContractCode(Database& db, const QDate& today);
QString nextClientCode(Database& db);

constexpr int kContractDigits = 3;
constexpr int kClientDigits = 4;
inline const QString kContractPrefix = QStringLiteral("HT-");

}  // namespace CodeSeries
