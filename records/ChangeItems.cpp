/*
 * Builds the twelve change items once, in list order, and maps between an item's text, its
 * contract column and its entry page. fromStored and toStored convert a record's stored before and
 * after texts to and from the value of the item's page. valueBefore and contractUpdate build the
 * contract read and write, with the column taken from the item and every value bound as a
 * parameter.
 */
#include "records/ChangeItems.h"

#include "platform/db/DateText.h"

#include <QDate>
#include <QRegularExpression>

namespace ChangeItems {

const QList<Item>& all()
{
    // The list is built on the first call and kept for the program's life, and it is never
    // changed, so the pointers that find returns stay valid.
    static const QList<Item> items = [] {
        struct Row {
            const char* text;
            const char* column;
            Page page;
            const char* codeType;
            Picker picker;
        };
        const Row rows[] = {
            {"合同名称", "F_name", Page::Text, "", Picker::None},
            {"合同类型", "F_type", Page::Text, "", Picker::ContractType},
            {"业务员", "F_empName", Page::List, "empname", Picker::None},
            {"签订日期", "F_date", Page::Date, "", Picker::None},
            {"所属部门", "F_dept", Page::List, "dept", Picker::None},
            {"合同金额", "F_totalprice", Page::Number, "", Picker::None},
            {"币种", "F_priceUnit", Page::List, "priceunit", Picker::None},
            {"合同开始日期", "F_beginDate", Page::Date, "", Picker::None},
            {"合同截止日期", "F_endDate", Page::Date, "", Picker::None},
            {"甲方单位", "F_client1", Page::Text, "", Picker::Client},
            {"乙方单位", "F_client2", Page::Text, "", Picker::Client},
            {"合同主要内容", "F_memo1", Page::Text, "", Picker::None},
        };
        QList<Item> out;
        for (const Row& r : rows)
            out << Item{int(out.size()) + 1, QString::fromUtf8(r.text), QString::fromLatin1(r.column), r.page,
                        QString::fromLatin1(r.codeType), r.picker};
        return out;
    }();
    return items;
}

QStringList texts()
{
    QStringList out;
    for (const Item& item : all()) out << item.text;
    return out;
}

const Item* find(const QString& text)
{
    const QString wanted = text.trimmed();
    for (const Item& item : all())
        if (item.text == wanted) return &item;
    return nullptr;
}

QVariant fromStored(const Item& item, const QString& stored)
{
    switch (item.page) {
    case Page::Date: return DateText::toDate(stored.trimmed());
    case Page::Number: return stored.trimmed().toDouble();
    case Page::Text:
    case Page::List: break;
    }
    return stored;
}

QString toStored(const Item& item, const QVariant& value)
{
    switch (item.page) {
    case Page::Date: return DateText::of(value.toDate());
    // Up to the four decimals an amount keeps, without trailing zeros: 10000, 12.5.
    case Page::Number: return QString::number(value.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    case Page::Text:
    case Page::List: break;
    }
    return value.toString().trimmed();
}

SqlBuilder valueBefore(const Item& item, int contractKey)
{
    return SqlBuilder(QStringLiteral("select ") + item.column + QStringLiteral(" as f_name from Contract where F_cltID = ?"),
                      contractKey);
}

SqlBuilder contractUpdate(const Item& item, const QVariant& value, int contractKey)
{
    QVariant bound = value;
    // The amount is bound as a double and dates as DateText::of text, so the contract receives the
    // same date form that toStored writes into the record.
    if (item.page == Page::Number) bound = value.toDouble();
    else if (item.page == Page::Date) bound = DateText::of(value.toDate());
    else bound = value.toString();
    return SqlBuilder(QStringLiteral("update Contract set ") + item.column + QStringLiteral(" = ? where F_cltID = ?"), bound,
                      contractKey);
}

}  // namespace ChangeItems
