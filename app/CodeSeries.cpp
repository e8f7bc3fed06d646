/*
 * Works out the next code of a numbered series by arithmetic on decimal text, so serials of any
 * length never overflow. incrementTail adds one to trailing digits, and nextInSeries picks the
 * highest serial under a head using compareNumbers. nextDateCode, nextSerialCode and nextTreeCode
 * derive that head for contract, client and tree codes. The database functions only gather codes
 * through readCodes using the statements built here; every rule lives in pure functions over a
 * QStringList. Codes that cannot be continued raise CodeSeriesError carrying a message for the
 * user.
 */
#include "app/CodeSeries.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace CodeSeries {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isAsciiDigit(c)) return false;
    return true;
}

QStringView withoutLeadingZeros(QStringView s)
{
    // At least one digit is kept: "000" becomes "0".
    qsizetype i = 0;
    while (i + 1 < s.size() && s.at(i) == u'0') ++i;
    return s.mid(i);
}

// Compares two serials as numbers of any length (no overflow); -1, 0 or 1.
int compareNumbers(QStringView a, QStringView b)
{
    a = withoutLeadingZeros(a);
    b = withoutLeadingZeros(b);
    // Once leading zeros are stripped, the longer text is the greater number: "0100" against "99"
    // compares "100" with "99" and gives 1.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // At equal length, comparing ASCII digits as text matches comparing them as numbers; callers
    // use only the sign of the result.
    return a.compare(b);
}

QString notNumbered(const QString& code)
{
    return QStringLiteral("编号“%1”不是以数字结尾，无法自动生成下一个编号，请手工输入编号。").arg(code);
}

QString noSeries(const QString& code, int digits)
{
    return QStringLiteral("编号“%1”的末尾不是 %2 位数字，无法接着自动编号，请手工输入编号。").arg(code).arg(digits);
}

QString firstSerial(int digits)
{
    // With 3 digits, "000" becomes "001".
    return incrementTail(QString(digits, QLatin1Char('0')), digits);
}

}  // namespace

QString incrementTail(const QString& text, int digits)
{
    int start = static_cast<int>(text.size());
    while (start > 0 && isAsciiDigit(text.at(start - 1))) --start;
    // A text with no trailing digit, including an empty one, has start at its end and is refused.
    if (start == text.size()) throw CodeSeriesError(notNumbered(text));
    QString run = text.mid(start);
    // Add one to the decimal text, carrying; a carry out of the first digit widens it.
    int i = static_cast<int>(run.size()) - 1;
    while (i >= 0 && run.at(i) == QLatin1Char('9')) run[i--] = QLatin1Char('0');
    // "009" becomes "010". "999" turns entirely to zeros, leaving i at -1, and the leading 1 makes
    // it "1000". Padding then brings "6" up to "006" when digits is 3.
    if (i < 0) run.prepend(QLatin1Char('1'));
    else run[i] = QChar(run.at(i).unicode() + 1);
    while (run.size() < digits) run.prepend(QLatin1Char('0'));
    return text.left(start) + run;
}

QString nextInSeries(const QString& head, const QStringList& codes, int digits)
{
    QStringView highest;
    for (const QString& code : codes) {
        // The head matches without case. The rest must be digits only, so "HT-…-001-1" is left out
        // of the series.
        if (!code.startsWith(head, Qt::CaseInsensitive)) continue;
        const QStringView serial = QStringView(code).mid(head.size());
        if (!allDigits(serial)) continue;
        // The first candidate is always taken.
        const int order = highest.isEmpty() ? 1 : compareNumbers(serial, highest);
        // Of two equal numbers the wider one sets the width.
        if (order > 0 || (order == 0 && serial.size() > highest.size())) highest = serial;
    }
    if (highest.isEmpty()) return head + firstSerial(digits);
    // With serials "009" and "10", the highest is 10, and the result is head + "011", padded to 3
    // digits.
    return head + incrementTail(highest.toString(), digits);
}

QString dateHead(const QString& prefix, const QDate& today)
{
    return prefix + today.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-');
}

QString nextDateCode(const QStringList& codes, const QString& prefix, int digits, const QDate& today)
{
    return nextInSeries(dateHead(prefix, today), codes, digits);
}

QString nextSerialCode(const QStringList& codes, int digits)
{
    const QString* series = nullptr;
    const QString* highest = nullptr;
    for (const QString& code : codes) {
        if (code.isEmpty()) continue;
        // highest is the greatest non-empty code as text and is used only for the error message.
        // series is the greatest code whose last `digits` characters, or all of a shorter code,
        // are digits.
        if (!highest || QString::compare(code, *highest, Qt::CaseInsensitive) > 0) highest = &code;
        if (!allDigits(QStringView(code).right(std::min<qsizetype>(code.size(), digits)))) continue;
        if (!series || QString::compare(code, *series, Qt::CaseInsensitive) > 0) series = &code;
    }
    if (!series) {
        if (highest) throw CodeSeriesError(noSeries(*highest, digits));
        return firstSerial(digits);
    }
    // The head is the series code minus its last `digits` characters: "C0012" with 4 digits gives
    // head "C" and then "C0013". A short code such as "12" gives an empty head.
    return nextInSeries(series->left(std::max<qsizetype>(0, series->size() - digits)), codes, digits);
}

QString treePrefix(const QString& code, int mode)
{
    // Mode 1 drops the last level ("001002" becomes "001"); mode 2 keeps the code whole.
    return mode == 1 ? code.left(std::max<int>(0, static_cast<int>(code.size()) - 3)) : code;
}

QString nextTreeCode(const QString& code, const QString& highestUnderPrefix, int mode)
{
    QString m = highestUnderPrefix;
    if (mode == 1) {
        // A descendant of a sibling is cut back to sibling length: code "001002" with M
        // "001005003" gives "001005" and then "001006".
        if (m.size() > code.size()) m.truncate(code.size());   // the highest sibling
    } else {
        // When M is the parent itself, code "001" gives "001000" and then "001001".
        if (m.size() == code.size()) m += QStringLiteral("000");   // no child yet
        else if (m.size() > code.size() + 3) m.truncate(code.size() + 3);   // the highest child
    }
    // An M shorter than one level, such as no code at all on the first level, starts at "001".
    if (m.size() < 3) return QStringLiteral("001");
    const QString head = m.left(m.size() - 3);
    const QString tail = m.right(3);
    if (!allDigits(tail)) throw CodeSeriesError(notNumbered(m));
    // A full level is refused rather than widened, since every level must stay three digits long.
    if (tail == QLatin1String("999"))
        throw CodeSeriesError(QStringLiteral("这一级的分类已满（每一级最多 999 个），不能再增加。"));
    return head + incrementTail(tail, 3);
}

SqlBuilder contractCodesStatement(const QDate& today)
{
    SqlBuilder q(QStringLiteral("select F_code from Contract where "));
    // Only codes that begin with today's head are fetched; nextInSeries then drops those of any
    // other shape.
    q.add(SqlBuilder::likeStartsWith(QStringLiteral("F_code"), dateHead(kContractPrefix, today)));
    return q;
}

SqlBuilder clientCodesStatement()
{
    // Null and empty codes are excluded, so nextSerialCode sees only real codes.
    return SqlBuilder(QStringLiteral("select F_Code from Client where coalesce(F_Code,'') <> ''"));
}

QStringList readCodes(Database& db, const SqlBuilder& statement)
{
    QSqlQuery q = db.exec(statement);
    QStringList codes;
    while (q.next()) codes << q.value(0).toString();
    return codes;
}

QString nextContractCode(Database& db, const QDate& today)
{
    return nextDateCode(readCodes(db, contractCodesStatement(today)), kContractPrefix, kContractDigits, today);
}

QString nextClientCode(Database& db)
{
    return nextSerialCode(readCodes(db, clientCodesStatement()), kClientDigits);
}

}  // namespace CodeSeries
