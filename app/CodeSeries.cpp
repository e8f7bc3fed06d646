#include "app/CodeSeries.h"

namespace CodeSeries {

namespace {

QString notNumbered(const QString& code)
{
    return QStringLiteral("编号“%1”不是以数字结尾，无法自动生成下一个编号，请手工输入编号。").arg(code);
}

}  // namespace

QString incrementTail(const QString& text, int digits)
{
    int start = static_cast<int>(text.size());
    while (start > 0 && text.at(start - 1).isDigit() && text.at(start - 1).unicode() < 128) --start;
    if (start == text.size()) throw CodeSeriesError(notNumbered(text));
    QString run = text.mid(start);
    // Add one to the decimal text, carrying; a carry out of the first digit widens it.
    int i = static_cast<int>(run.size()) - 1;
    while (i >= 0 && run.at(i) == QLatin1Char('9')) run[i--] = QLatin1Char('0');
    if (i < 0) run.prepend(QLatin1Char('1'));
    else run[i] = QChar(run.at(i).unicode() + 1);
    while (run.size() < digits) run.prepend(QLatin1Char('0'));
    return text.left(start) + run;
}

QString nextDateCode(const QString& highest, const QString& prefix, int digits, const QDate& today)
{
    if (highest.isEmpty())
        return prefix + today.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
               incrementTail(QString(digits, QLatin1Char('0')), digits);
    return incrementTail(highest, digits);
}

QString nextSerialCode(const QString& highest, int digits)
{
    if (highest.isEmpty()) return incrementTail(QString(digits, QLatin1Char('0')), digits);
    return incrementTail(highest, digits);
}

QString treePrefix(const QString& code, int mode)
{
    return mode == 1 ? code.left(std::max<int>(0, static_cast<int>(code.size()) - 3)) : code;
}

QString nextTreeCode(const QString& code, const QString& highestUnderPrefix, int mode)
{
    QString m = highestUnderPrefix;
    if (mode == 1) {
        if (m.size() > code.size()) m.truncate(code.size());   // the highest sibling
    } else {
        if (m.size() == code.size()) m += QStringLiteral("000");   // no child yet
        else if (m.size() > code.size() + 3) m.truncate(code.size() + 3);   // the highest child
    }
    if (m.size() < 3) return QStringLiteral("001");
    const QString head = m.left(m.size() - 3);
    const QString tail = m.right(3);
    for (QChar c : tail)
        if (!c.isDigit() || c.unicode() >= 128) throw CodeSeriesError(notNumbered(m));
    if (tail == QLatin1String("999"))
        throw CodeSeriesError(QStringLiteral("这一级的分类已满（每一级最多 999 个），不能再增加。"));
    const QString next = incrementTail(tail, 3);
    return head + next;
}

}  // namespace CodeSeries
