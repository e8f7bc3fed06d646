#pragma once

#include "RecordKind.h"

#include <QDate>
#include <QString>
#include <optional>

// Receipts and payments (t_SKrec): one money line of a contract.
namespace Receipts {

// The receipts manager "合同收付款管理" as data.
const RecordKind& kind();

// The amount format of the editors' boxes.
inline const QString kAmountFormat = QStringLiteral(",0.00##;-,0.00##");

// One line as the editors write it.
struct Line {
    int cltId = 0;
    QDate date;
    QString oldCode;                 // trimmed
    double ysPrice = 0;
    std::optional<QDate> ysDate;     // none: unset
    double skPrice = 0;
    std::optional<QDate> skDate;
    double kpPrice = 0;
    QString memo1;                   // as typed
    QString operName;                // trimmed
};

// Both throw FieldTooLong for a text longer than its column.
SqlBuilder insertStatement(const Line& line);
// The detail pane's change keeps the contract; the manager's change may move the line
// to another contract.
SqlBuilder updateStatement(const Line& line, qint64 id, bool setContract);

}  // namespace Receipts
