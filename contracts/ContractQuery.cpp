/*
 * Builds the SqlBuilder statements of the contract query dialog and of the contract picker.
 * advancedStatement walks the dialog's Conditions and adds one bound condition per non-empty text
 * through contains or beginsWith, then the archive choice and each ticked date range. The picker
 * side maps its 1-based kind numbers to code-list types and columns, and filters only on its three
 * texts and the chosen value.
 */
#include "contracts/ContractQuery.h"

#include "app/DataScope.h"
#include "platform/db/DateText.h"

namespace ContractQuery {

namespace {

QString coalesced(const QString& column)
{
    return QStringLiteral("coalesce(") + column + QStringLiteral(",'')");
}

// Both helpers trim first and add nothing for an empty text; a null column compares as an empty
// text.
void contains(SqlBuilder& q, const QString& column, const QString& text)
{
    const QString v = text.trimmed();
    if (!v.isEmpty()) q.add(SqlBuilder::likeContains(QStringLiteral("and ") + coalesced(column), v));
}

void beginsWith(SqlBuilder& q, const QString& column, const QString& text)
{
    const QString v = text.trimmed();
    if (!v.isEmpty()) q.add(SqlBuilder::likeStartsWith(QStringLiteral("and ") + coalesced(column), v));
}

// Example: a begin-date range ticked with only its upper end gets a lower bound of
// DateText::kShownFrom as well as the upper one, while the same range on SignDate gets only the
// upper bound. A ticked range with both ends empty adds nothing.
void dateRange(SqlBuilder& q, int column, const DateRange& range)
{
    if (!range.on) return;
    const QString name = dateColumnName(column);
    std::optional<QString> from;
    if (range.from) from = DateText::of(*range.from);
    // An unset optional date is stored as an old sentinel day: a range asks for contracts
    // that have the date, so an open lower end must still leave the unset ones out.
    if (column != SignDate && (range.from || range.to) && (!from || *from < DateText::kShownFrom))
        from = DateText::kShownFrom;
    if (from) q.add(QStringLiteral("and ") + name + QStringLiteral(" >= ? "), *from);
    if (range.to) q.add(QStringLiteral("and ") + name + QStringLiteral(" <= ? "), DateText::of(*range.to));
}

// Kinds 2 and 3 are named; 1 and any other value fall to status.
QString codeListType(int kind)
{
    switch (kind) {
    case 2: return QStringLiteral("empName");
    case 3: return QStringLiteral("dept");
    default: return QStringLiteral("status");
    }
}

QString valueColumn(int kind)
{
    switch (kind) {
    case 2: return QStringLiteral("F_empName");
    case 3: return QStringLiteral("F_dept");
    default: return QStringLiteral("F_status");
    }
}

}  // namespace

// Values outside DateColumn give an empty name.
QString dateColumnName(int column)
{
    switch (column) {
    case SignDate: return QStringLiteral("F_date");
    case BeginDate: return QStringLiteral("F_begindate");
    case Date1: return QStringLiteral("F_RQ1");
    case Date2: return QStringLiteral("F_RQ2");
    case Date3: return QStringLiteral("F_RQ3");
    default: return {};
    }
}

SqlBuilder advancedStatement(const Conditions& c)
{
    SqlBuilder q(QStringLiteral("select * from Contract where (1=1) "));
    q.add(DataScopeSql::filter(false));
    contains(q, QStringLiteral("F_name"), c.name);
    beginsWith(q, QStringLiteral("F_code"), c.code);
    const QString category = c.category.trimmed();
    // A picked category matches whole path segments. A typed one, or a picked one that trims to
    // empty, goes to beginsWith, which adds nothing when the text is empty.
    if (c.categoryPicked && !category.isEmpty())
        q.add(QStringLiteral("and ")).add(SqlBuilder::pathOrBelow(coalesced(QStringLiteral("F_type")), category, u'\\'));
    else
        beginsWith(q, QStringLiteral("F_type"), category);
    beginsWith(q, QStringLiteral("F_empName"), c.empName);
    contains(q, QStringLiteral("F_memo1"), c.memo1);
    contains(q, QStringLiteral("F_memo2"), c.memo2);
    contains(q, QStringLiteral("F_client1"), c.client1);
    contains(q, QStringLiteral("F_client2"), c.client2);
    beginsWith(q, QStringLiteral("F_status"), c.status);
    beginsWith(q, QStringLiteral("F_dept"), c.dept);
    // custom[i] searches F_ZF(i + 1), so custom[0] is F_ZF1.
    for (int i = 0; i < 5; ++i) contains(q, QStringLiteral("F_ZF") + QString::number(i + 1), c.custom.at(i));
    // Archive::All adds no condition; a null flag counts as not archived.
    if (c.archive == Archive::Archived) q.add(QStringLiteral("and coalesce(F_GDFlag,0) = 1 "));
    else if (c.archive == Archive::NotArchived) q.add(QStringLiteral("and coalesce(F_GDFlag,0) = 0 "));
    for (int i = 0; i < DateColumnCount; ++i) dateRange(q, i, c.ranges.at(i));
    return q;
}

QStringList pickValueKindCaptions()
{
    return {QStringLiteral("合同状态"), QStringLiteral("业 务 员"), QStringLiteral("部    门")};
}

QString pickValueKindTitle(int kind)
{
    // Kinds are 1-based: kind 2 reads caption 1, and kind 0 or 4 gives an empty caption.
    return pickValueKindCaptions().value(kind - 1);
}

SqlBuilder pickValueListStatement(int kind)
{
    return SqlBuilder(QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ? order by F_ID"),
                      codeListType(kind));
}

// Unlike advancedStatement, this list is narrowed by neither the data scope nor the archive flag.
SqlBuilder pickListStatement(const PickFilter& f)
{
    SqlBuilder q(QStringLiteral("select * from contract where (1=1) "));
    contains(q, QStringLiteral("F_name"), f.name);
    contains(q, QStringLiteral("F_code"), f.code);
    contains(q, QStringLiteral("F_memo1"), f.memo1);
    if (f.value)
        q.add(QStringLiteral("and coalesce(") + valueColumn(f.valueKind) + QStringLiteral(",'') = ? "), *f.value);
    q.add(QStringLiteral("order by f_code"));
    return q;
}

}  // namespace ContractQuery
