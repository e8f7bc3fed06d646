/*
 * Builds the SQL and column lists that the record manager reads from a record kind's description.
 * baseSelect left-joins the record table to contract, so records without a contract still appear.
 * RecordListQuery::listStatement appends scope, date, search and value conditions to it, binding
 * typed values as parameters. valueListStatement reads a value kind's names from t_code. The
 * standard contract fields and value kinds are the shared lists that descriptions can use.
 */
#include "records/RecordKind.h"

#include "app/DataScope.h"
#include "app/PubUnit.h"
#include "platform/db/DateText.h"

QVariant RecordSave::value(const QString& column) const
{
    // A linear scan: the first value whose column matches without case wins, so "f_memo1" finds
    // "F_memo1".
    for (const ColumnValue& v : values)
        if (v.column.compare(column, Qt::CaseInsensitive) == 0) return v.value;
    return {};
}

QString PaneSpec::gridObjectName() const
{
    // Example: pane 1 gives "DBGridEh2", and pane 6 stays "DBGridEh6".
    return QStringLiteral("DBGridEh%1").arg(pane == 6 ? 6 : pane + 1);
}

QString PaneSpec::layoutName() const
{
    return pictures ? QString() : QStringLiteral("detail%1").arg(pane == 6 ? 6 : pane + 1);
}

QString RecordKind::baseSelect() const
{
    // With alias "sk" this reads "select c.F_cltID,..., sk.F_ID,... FROM <table> as sk Left join
    // contract as c on sk.F_cltID = c.F_cltID where (1=1) ". The always-true where lets every
    // later condition begin with "and".
    return QStringLiteral("select c.F_cltID,") + FieldDefs::selectList(QStringLiteral("c"), contractFields) +
           QStringLiteral(", ") + alias + QStringLiteral(".F_ID,") + FieldDefs::selectList(alias, fields) +
           QStringLiteral(" FROM ") + table() + QStringLiteral(" as ") + alias + QStringLiteral(" Left join contract as c on ") +
           alias + QStringLiteral(".F_cltID = c.F_cltID where (1=1) ");
}

QList<GridColumn> RecordKind::columns() const
{
    return FieldDefs::gridColumns(contractFields) + FieldDefs::gridColumns(fields);
}

QList<FieldDef> RecordKind::standardContractFields(const QString& salesperson)
{
    const QString money = QStringLiteral(",0.00");
    FieldDef empName(QStringLiteral("F_empName"), QStringLiteral("业务员"), 64);
    // Given "c_empName", the contract's F_empName is listed under that name; the default name
    // leaves it as it is.
    if (salesperson.compare(QStringLiteral("F_empName"), Qt::CaseInsensitive) != 0) empName.as(salesperson);
    return {FieldDef(QStringLiteral("F_code"), QStringLiteral("合同编号"), 150).left(),
            FieldDef(QStringLiteral("F_name"), QStringLiteral("合同名称"), 180).left().total(QStringLiteral("合  计")),
            FieldDef(QStringLiteral("F_type"), QStringLiteral("类型"), 120).left(),
            FieldDef(QStringLiteral("F_date"), QStringLiteral("签订日期"), 86).centred().as(QStringLiteral("c_date")),
            FieldDef(QStringLiteral("F_totalprice"), QStringLiteral("合同金额"), 100).number(money),
            FieldDef(QStringLiteral("F_priceUnit"), QStringLiteral("币种"), 50).centred(),
            FieldDef(QStringLiteral("F_beginDate"), QStringLiteral("合同开始日期"), 90).centred(),
            FieldDef(QStringLiteral("F_endDate"), QStringLiteral("合同截止日期"), 90).centred(),
            FieldDef(QStringLiteral("F_dept"), QStringLiteral("所属部门"), 80).centred(),
            FieldDef(QStringLiteral("F_status"), QStringLiteral("合同状态"), 70).centred(),
            empName.centred()};
}

QList<RecordValueKind> RecordKind::standardValueKinds()
{
    // Order matters: a value kind's position is its cbbListType index and the filter's valueKind.
    // Only the department kind limits an operator to his own departments.
    return {
        {QStringLiteral("合同状态"), QStringLiteral("合同状态"), QStringLiteral("status"), {}, false, QStringLiteral("c.F_status")},
        {QStringLiteral("业 务 员"), QStringLiteral("业 务 员"), QStringLiteral("empName"), {}, false, QStringLiteral("c.F_empName")},
        {QStringLiteral("部    门"), QStringLiteral("部    门"), QStringLiteral("dept"), {}, true, QStringLiteral("c.F_dept")}};
}

namespace RecordListQuery {

SqlBuilder listStatement(const RecordKind& kind, const RecordListFilter& filter)
{
    SqlBuilder q(kind.baseSelect());
    const QString dateColumn = kind.alias + QLatin1Char('.') + kind.dateColumn;
    // Records whose contract is gone have no salesperson or department: a limited
    // operator does not see them, an operator of scope 0 does.
    q.add(DataScopeSql::filter(true));
    auto bound = [](const QDate& day, const QString& time) {
        // Example: with dateFromTime "00:00:01" the bound is the day's text plus " 00:00:01". An
        // empty time binds the day alone, for date columns.
        return time.isEmpty() ? DateText::of(day) : DateText::of(day) + QLatin1Char(' ') + time;
    };
    if (filter.from) q.add(QStringLiteral("and ") + dateColumn + QStringLiteral(" >= ? "), bound(*filter.from, kind.dateFromTime));
    if (filter.to) q.add(QStringLiteral("and ") + dateColumn + QStringLiteral(" <= ? "), bound(*filter.to, kind.dateToTime));
    // -1 (no field chosen) or an index past the list adds no condition.
    if (filter.searchField >= 0 && filter.searchField < kind.searchFields.size()) {
        const QString column = kind.searchFields.at(filter.searchField).column;
        if (!column.isEmpty())
            q.add(SqlBuilder::likeContains(QStringLiteral("and coalesce(") + column + QStringLiteral(",'')"),
                                           filter.searchText.trimmed()));
    }
    // No value (the 全部 row) or a value kind out of range adds no condition.
    if (filter.value && filter.valueKind >= 0 && filter.valueKind < kind.valueKinds.size()) {
        const QString column = kind.valueKinds.at(filter.valueKind).filterColumn;
        if (!column.isEmpty()) q.add(QStringLiteral("and coalesce(") + column + QStringLiteral(",'') = ? "), *filter.value);
    }
    q.add(QStringLiteral("order by ") + dateColumn + QLatin1Char(' '));
    return q;
}

SqlBuilder valueListStatement(const RecordValueKind& kind)
{
    // (1<>1) returns no rows, so a value kind without codeType lists only its fixed values.
    if (kind.codeType.isEmpty()) return SqlBuilder(QStringLiteral("select F_name from t_code where (1<>1)"));
    SqlBuilder q(QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ? "), kind.codeType);
    // The list is narrowed to the department names in DeptList only for an operator of data scope
    // 2, and only for value kinds that ask for it.
    if (kind.ownDepartments && DataScope == 2)
        q.addIn(QStringLiteral("and ("), QStringLiteral("F_name"), DataScopeSql::deptNames(DeptList), QStringLiteral(") "));
    q.add(QStringLiteral("order by F_ID"));
    return q;
}

}  // namespace RecordListQuery
