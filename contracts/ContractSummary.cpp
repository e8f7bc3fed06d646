/*
 * Formats the current contract row of a RecordSet as labelled lines of text, reading each field
 * either as text or as a display date.
 */
#include "contracts/ContractSummary.h"

#include "app/NumberFormat.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

#include <QStringList>

QString ContractSummaryText(const RecordSet& contracts)
{
    if (contracts.currentRow() < 0) return {};
    // The field names are Latin-1 literals, so the lambdas take plain C strings.
    auto text = [&](const char* field) { return contracts.fieldText(QString::fromLatin1(field)); };
    auto date = [&](const char* field) { return DateText::display(contracts.field(QString::fromLatin1(field))); };
    // A null amount leaves its label bare rather than showing 0.
    const QVariant amount = contracts.field(QStringLiteral("F_totalprice"));

    // The empty first item makes the joined text begin with a line break.
    QStringList lines{QString()};
    lines << QStringLiteral("  合同编号:") + text("F_code") << QStringLiteral("  合同名称:") + text("F_name")
          << QStringLiteral("  合同类型:") + text("F_type") << QStringLiteral("  业 务 员:") + text("F_empName")
          << QStringLiteral("  签订日期:") + date("F_date")
          << QStringLiteral("  合同金额:") + (amount.isNull() ? QString() : FormatNumber(amount.toDouble(), QString()))
          << QStringLiteral("  币种:") + text("F_priceUnit");
    // Unset begin and end dates leave their lines out.
    if (const QString begin = date("F_beginDate"); !begin.isEmpty()) lines << QStringLiteral("  开始日期:") + begin;
    if (const QString end = date("F_endDate"); !end.isEmpty()) lines << QStringLiteral("  截止日期:") + end;
    lines << QStringLiteral("  甲方单位:") + text("F_client1") << QStringLiteral("  乙方单位:") + text("F_client2")
          << QStringLiteral("  合同状态:") + text("F_status");
    // Lines are joined with a single newline, with no break after the last one.
    return lines.join(QLatin1Char('\n'));
}
