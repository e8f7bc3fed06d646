/*
 * Works out the questions to ask before a receipt line is saved: whether the contract's received
 * or invoiced total would pass its amount, and whether the line's received sum would pass its due
 * sum. read fetches the stored figures and questions compares them in whole cents. A question is
 * raised only when this save raises the value that goes over.
 */
#include "records/OverCollection.h"

#include "app/NumberFormat.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace OverCollection {

namespace {

qint64 cents(double amount)
{
    // Comparing rounded cents keeps floating-point noise from tipping a check; for example,
    // 0.1+0.2 and 0.3 both give 30.
    return qRound64(amount * 100);
}

QString money(double amount)
{
    return FormatNumber(amount, QStringLiteral(",0.00"));
}

// What the contract holds besides the line, and what the line held before this save
// (nothing when it is new or belonged to another contract).
struct Stored {
    bool contractFound = false;
    double amount = 0;
    double otherReceived = 0, otherInvoiced = 0;
    bool lineFound = false;
    double lineDue = 0, lineReceived = 0, lineInvoiced = 0;
    bool lineOnContract = false;
};

Stored read(Database& db, const Line& line)
{
    Stored s;
    // One reading: the contract's amount, and the sums of its other lines.
    QSqlQuery q = db.exec(SqlBuilder(QStringLiteral(
        "select c.F_totalPrice,"
        "(select coalesce(sum(F_SKprice),0) from t_SKrec where F_cltID = c.F_cltID and F_ID <> ?),"
        "(select coalesce(sum(F_KPprice),0) from t_SKrec where F_cltID = c.F_cltID and F_ID <> ?) "
        "from Contract as c where c.F_cltID = ?"), line.id, line.id, line.contract));
    if (q.next()) {
        s.contractFound = true;
        s.amount = q.value(0).toDouble();
        s.otherReceived = q.value(1).toDouble();
        s.otherInvoiced = q.value(2).toDouble();
    }
    if (line.id > 0) {
        QSqlQuery l = db.exec(SqlBuilder(QStringLiteral(
            "select F_cltID,F_YSprice,F_SKprice,F_KPprice from t_SKrec where F_ID = ?"), line.id));
        if (l.next()) {
            s.lineFound = true;
            // A line stored under another contract brings no before value here, so moving a line
            // counts its whole amount as a raise.
            s.lineOnContract = l.value(0).toInt() == line.contract;
            s.lineDue = l.value(1).toDouble();
            s.lineReceived = l.value(2).toDouble();
            s.lineInvoiced = l.value(3).toDouble();
        }
    }
    return s;
}

// A contract total asks when it ends over the amount and this save raised it.
bool raisesOver(double others, double before, double after, double limit)
{
    return cents(others + after) > cents(limit) && cents(after) > cents(before);
}

}  // namespace

QList<Question> questions(Database& db, const Line& line)
{
    const Stored s = read(db, line);
    QList<Question> out;
    // A missing contract, or an amount of zero cents or less, means there is no limit, and both
    // contract checks are skipped.
    const bool contractLimit = s.contractFound && cents(s.amount) > 0;
    const double receivedBefore = s.lineOnContract ? s.lineReceived : 0;
    const double invoicedBefore = s.lineOnContract ? s.lineInvoiced : 0;

    if (contractLimit && raisesOver(s.otherReceived, receivedBefore, line.received, s.amount))
        out.append({QStringLiteral("本次收款后已收金额将超过合同金额 %1（已收合计 %2），是否继续？")
                        .arg(money(s.amount), money(s.otherReceived + line.received)),
                    QStringLiteral("F_SKprice")});

    const bool lineTouched = !s.lineFound || cents(s.lineDue) != cents(line.due) ||
                             cents(s.lineReceived) != cents(line.received);
    if (cents(line.due) > 0 && cents(line.received) > cents(line.due) && lineTouched)
        out.append({QStringLiteral("本笔实收金额 %1 将超过应收金额 %2，是否继续？")
                        .arg(money(line.received), money(line.due)),
                    QStringLiteral("F_SKprice")});

    if (contractLimit && raisesOver(s.otherInvoiced, invoicedBefore, line.invoiced, s.amount))
        out.append({QStringLiteral("本次开票后已开票金额将超过合同金额 %1（已开票合计 %2），是否继续？")
                        .arg(money(s.amount), money(s.otherInvoiced + line.invoiced)),
                    QStringLiteral("F_KPprice")});
    return out;
}

}  // namespace OverCollection
