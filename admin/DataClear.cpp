/*
 * Lists the boxes of the data-clearing window with the delete statements behind each box, and runs
 * the chosen boxes' statements in one transaction. A box's position in DataClearItems is its
 * index, so the list order and kContractItem and kContractRecordItems in the header must stay in
 * step.
 */
#include "admin/DataClear.h"

#include "platform/db/Database.h"


namespace {

SqlBuilder deleteTree(const char* flag)
{
    // The tree category is bound as a parameter, so one statement serves each of the three type
    // boxes.
    return SqlBuilder(QStringLiteral("delete from T_treeCode where F_flag = ?"), QString::fromLatin1(flag));
}

}  // namespace

const std::vector<ClearItem>& DataClearItems()
{
    // Built once on first use; index 0 is the contracts box and indexes 1 to 6 are the boxes
    // counted by kContractRecordItems.
    static const std::vector<ClearItem> items = {
        {QStringLiteral("合同档案资料"), {SqlBuilder(QStringLiteral("delete from Contract"))}},
        {QStringLiteral("收付款项资料"), {SqlBuilder(QStringLiteral("delete from T_SKrec"))}},
        {QStringLiteral("合同执行情况"), {SqlBuilder(QStringLiteral("delete from t_ZXrec"))}},
        {QStringLiteral("合同提醒"), {SqlBuilder(QStringLiteral("delete from t_TXrec"))}},
        {QStringLiteral("合同变更情况"), {SqlBuilder(QStringLiteral("delete from t_BGrec"))}},
        {QStringLiteral("合同扫描图片"), {SqlBuilder(QStringLiteral("delete from t_TPrec"))}},
        {QStringLiteral("客户附件资料"), {SqlBuilder(QStringLiteral("delete from t_FJrec"))}},
        {QStringLiteral("客户档案资料"), {SqlBuilder(QStringLiteral("delete from Client"))}},
        {QStringLiteral("客户类型"), {deleteTree("clttype")}},
        {QStringLiteral("工程项目资料"),
         {SqlBuilder(QStringLiteral("delete from t_GCdetail")), SqlBuilder(QStringLiteral("delete from GCitem"))}},
        {QStringLiteral("项目类型"), {deleteTree("gctype")}},
        {QStringLiteral("合同类型"), {deleteTree("type")}},
        {QStringLiteral("选项资料"), {SqlBuilder(QStringLiteral("delete from t_code"))}},
    };
    return items;
}

void ClearData(Database& db, const QList<int>& chosen)
{
    const auto& items = DataClearItems();
    // If any statement throws, commit is never reached.
    Transaction t(db);
    for (int i = 0; i < int(items.size()); ++i) {
        // The loop walks the boxes, not chosen, so the box order decides the run order; for
        // example chosen {8, 0} runs box 0, then box 8, and a duplicate or out-of-range index has
        // no extra effect.
        if (!chosen.contains(i)) continue;
        for (const SqlBuilder& statement : items[size_t(i)].statements) db.execute(statement);
    }
    t.commit();
}
