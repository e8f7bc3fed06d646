#pragma once

#include "platform/db/SqlBuilder.h"

#include <QList>
#include <QString>
#include <QVariant>

// The twelve terms of a contract a change record may change: the text of the item, the
// contract column it names, how its values are entered and what helps to enter them.
// The contract column is named only from here, never from what is typed.
namespace ChangeItems {

// The entry page of an item's before and after values, in the order of the pages.
enum class Page { Text = 0, Date = 1, Number = 2, List = 3 };

// What the picker buttons next to a text item open.
enum class Picker { None, ContractType, Client };

struct Item {
    int position = 0;        // 1..12, the list order
    QString text;            // "合同金额"
    QString column;          // the contract column ("F_totalprice")
    Page page = Page::Text;
    QString codeType;        // List: the t_code F_type offered
    Picker picker = Picker::None;
};

// The items in list order.
const QList<Item>& all();
QStringList texts();
// The item of a text (trimmed); null when the text is none of the twelve.
const Item* find(const QString& text);

// A stored before or after value read back for an item's page: a date for the date
// page, a number for the amount, the text otherwise.
QVariant fromStored(const Item& item, const QString& stored);
// How a value of an item's page is stored in the record: dates "yyyy-MM-dd", the
// amount as a plain decimal number, texts trimmed.
QString toStored(const Item& item, const QVariant& value);

// The contract's current value of an item, read by the contract's key.
SqlBuilder valueBefore(const Item& item, int contractKey);
// The contract write of a change: the item's column set to the value, bound (the
// amount as a number, dates and texts as text), on the contract of that key.
SqlBuilder contractUpdate(const Item& item, const QVariant& value, int contractKey);

}  // namespace ChangeItems
