/*
 * Guards text columns against over-long values before they reach the engine. TextWidths::of looks
 * a column's width up in Schema, and check measures a value against that width and throws
 * FieldTooLong when it is exceeded. The exception's message names the column through caption, a
 * lowercase "table.column" lookup in a table built once. Callers pass a table name and either one
 * column with its value or a list of Field pairs, which are checked in list order.
 */
#include "platform/db/TextWidths.h"

#include "platform/db/Schema.h"

#include <QHash>

namespace {

// What the editors call the text columns, for messages about them.
const QHash<QString, QString>& captions()
{
    // Built on the first call and kept for the program's run; every later call returns the same
    // hash.
    static const QHash<QString, QString> names = [] {
        const QList<std::pair<const char*, const char*>> rows = {
            {"contract.f_code", "合同编号"},        {"contract.f_name", "合同名称"},
            {"contract.f_type", "合同类型"},        {"contract.f_empname", "业务员"},
            {"contract.f_priceunit", "币种"},       {"contract.f_status", "合同状态"},
            {"contract.f_filepath", "合同文件位置"}, {"contract.f_gdpath", "归档位置"},
            {"contract.f_opername", "操作员"},      {"contract.f_client1", "甲方单位"},
            {"contract.f_client2", "乙方单位"},     {"contract.f_fzr1", "甲方负责人"},
            {"contract.f_fzr2", "乙方负责人"},      {"contract.f_dept", "部门"},
            {"contract.f_zf1", "字符项一"},         {"contract.f_zf2", "字符项二"},
            {"contract.f_zf3", "字符项三"},         {"contract.f_zf4", "字符项四"},
            {"contract.f_zf5", "字符项五"},         {"contract.f_shemp", "审批人"},
            {"t_skrec.f_oldcode", "原始单号"},      {"t_skrec.f_opername", "录入人员"},
            {"t_zxrec.f_gzl", "工作量"},            {"t_zxrec.f_jd", "进度"},
            {"t_zxrec.f_ywemp", "执行业务员"},      {"t_zxrec.f_empname", "经办人"},
            {"t_txrec.f_awoketime", "提醒时间"},    {"t_txrec.f_caption", "提醒主题"},
            {"t_txrec.f_opername", "录入人员"},     {"t_bgrec.f_htcode", "合同编号"},
            {"t_bgrec.f_htname", "合同名称"},       {"t_bgrec.f_bgitem", "变更项目"},
            {"t_bgrec.f_bgbegin", "变更前"},        {"t_bgrec.f_bgend", "变更后"},
            {"t_bgrec.f_stemp", "申请人"},          {"t_bgrec.f_pzemp", "批准人"},
            {"t_bgrec.f_opername", "录入人员"},     {"t_tprec.f_filename", "图片名称"},
            {"t_tprec.f_fileext", "文件类型"},      {"t_tprec.f_imagepath", "图片位置"},
            {"t_fjrec.f_filename", "附件名称"},     {"t_fjrec.f_filepos", "文件位置"},
            {"t_fjrec.f_fileext", "文件类型"},      {"t_fjrec.f_empname", "录入人员"},
            {"client.f_code", "单位编号"},          {"client.f_name", "单位名称"},
            {"client.f_type", "单位类型"},          {"client.f_linkman", "联系人"},
            {"client.f_phone", "联系电话"},         {"client.f_handphone", "手机"},
            {"client.f_fax", "传真"},               {"client.f_address", "单位地址"},
            {"client.f_postcode", "邮政编码"},      {"client.f_bank", "开户银行"},
            {"client.f_account", "银行帐号"},       {"client.f_ratecode", "税号"},
            {"client.f_homepage", "网址"},          {"client.f_email", "电子邮件"},
            {"client.f_enrol", "法人代表"},         {"client.f_empname", "业务员"},
            {"t_code.f_name", "名称"},              {"t_treecode.f_name", "类别名称"},
            {"t_treecode.f_likecode", "类别路径"},  {"operlist.f_name", "操作员名称"},
            {"operlist.f_dept", "部门"},            {"sysinfo.f_code", "公司名称"},
            {"sysinfo.f_name", "联系地址"},         {"sysinfo.f_manager", "负责人"},
            {"sysinfo.f_phone", "联系电话"},        {"sysinfo.f_handphone", "手机"},
            {"sysinfo.f_email", "电子邮件"},        {"sysinfo.f_homepage", "网址"},
            {"sysinfo.f_enroler", "法人代表"},      {"sysinfo.f_mem", "公司简介"},
            {"sysinfo.f_bakpath", "备份目录"},      {"keyvalue.f_value", "自定义项名称"},
        };
        QHash<QString, QString> h;
        // Keys are stored exactly as written in rows, all in lowercase, which is why caption
        // lowers its arguments before looking up.
        for (const auto& [key, name] : rows) h.insert(QString::fromUtf8(key), QString::fromUtf8(name));
        return h;
    }();
    return names;
}

}  // namespace

// Only the width is kept; the length goes into the message alone. Example: a name of 60 characters
// in a column of width 50 gives a message quoting 50 and 60.
FieldTooLong::FieldTooLong(const QString& table, const QString& column, int width, int length)
    : DbError(QStringLiteral("“%1”的内容太长：最多 %2 个字符，现有 %3 个。未保存。")
                  .arg(TextWidths::caption(table, column))
                  .arg(width)
                  .arg(length)),
      table_(table), column_(column), width_(width)
{
}

namespace TextWidths {

int of(const QString& table, const QString& column)
{
    // An unknown table or column gives a null pointer here and so width 0, which check reads as no
    // limit.
    const Schema::Table* t = Schema::table(table);
    const Schema::Column* c = t ? t->column(column) : nullptr;
    return c && c->type == Schema::ColType::Text ? c->size : 0;
}

QString caption(const QString& table, const QString& column)
{
    // Example: ("Contract", "F_Name") looks up "contract.f_name"; a column with no entry comes
    // back as it was passed, case unchanged.
    return captions().value(table.toLower() + QLatin1Char('.') + column.toLower(), column);
}

void check(const QString& table, const QString& column, const QVariant& value)
{
    // Numbers, dates and an invalid QVariant are not strings and pass unchecked.
    if (value.typeId() != QMetaType::QString) return;
    const int width = of(table, column);
    // size counts UTF-16 units, so a character outside the basic plane counts as two, the same
    // unit the width uses.
    const qsizetype length = value.toString().size();
    // A text may be exactly as long as the width: a width of 50 accepts 50 units and refuses 51.
    if (width > 0 && length > width) throw FieldTooLong(table, column, width, int(length));
}

void check(const QString& table, std::initializer_list<Field> fields)
{
    // The first offending field throws and the rest go unchecked; column names are read as UTF-8.
    for (const Field& f : fields) check(table, QString::fromUtf8(f.column), f.value);
}

}  // namespace TextWidths
