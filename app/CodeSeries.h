#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

// Numbered series: contract codes "HT-yyyymmdd-001", client codes "0001", category tree
// codes of three digits per level. The next code follows the highest existing one.
//
// A serial that is full widens instead of wrapping to zeros (HT-20240105-999 is followed
// by HT-20240105-1000, client 9999 by 10000): a wrapped code would repeat an existing
// one. Tree codes cannot widen (every level has three digits), so a parent's 1000th child
// is refused.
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

// The code after highest ("" when there is none yet: prefix + yyyymmdd + "-" + 001).
QString nextDateCode(const QString& highest, const QString& prefix, int digits, const QDate& today);
// The serial after highest, keeping what precedes its digits ("" gives digits zeros + 1).
QString nextSerialCode(const QString& highest, int digits);
// The code of a new node from the highest code M found under the prefix (see
// TdmData::NextTreeCode): mode 1 a sibling of code, mode 2 a child of code.
QString nextTreeCode(const QString& code, const QString& highestUnderPrefix, int mode);
// The prefix whose codes nextTreeCode looks at ("" = the first level).
QString treePrefix(const QString& code, int mode);

}  // namespace CodeSeries
