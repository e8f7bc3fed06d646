/*
 * Builds the list of store cases used by the reliability tests. Each case names a table and
 * column, a writer that stores a given text through the application's own save path and returns
 * the row's key, a reader that reads the column back by that key, and, where one is given, a
 * finder that checks whether the application's list, search or lookup turns up the row by that
 * text. Cases without a finder test storing and reading back only. storeCases builds the list once
 * and hands out the same list each time it is called.
 */
#include "tests/reliability/StoreCases.h"

#include "access/OperatorStore.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/TreeCodes.h"
#include "contracts/ContractListQuery.h"
#include "contracts/ContractStore.h"
#include "contracts/DetailStore.h"
#include "masterdata/ClientStore.h"
#include "masterdata/CodeListModel.h"
#include "masterdata/TreeCodeStore.h"
#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "app/forms/FieldDef.h"
#include "records/ReceiptKind.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

ContractStore::Fields contractFields()
{
    // Default contract fields. The begin date, end date and every rq entry share one value, and
    // the edit date equals the signing date.
    ContractStore::Fields f;
    f.name = QStringLiteral("合同");
    f.date = QStringLiteral("2026-03-01");
    f.editDate = f.date;
    f.beginDate = QStringLiteral("1900-08-14");
    f.endDate = f.beginDate;
    for (QString& d : f.rq) d = f.beginDate;
    f.status = QStringLiteral("未执行");
    return f;
}

// Applies the caller's change to the default fields, saves them as a new contract through
// ContractStore::save, and returns the id that the save reports.
QVariant saveContract(Database& db, const std::function<void(ContractStore::Fields&)>& set)
{
    ContractStore::Fields f = contractFields();
    set(f);
    return ContractStore::save(db, f, 0, 0, false).id;
}

QString readById(Database& db, const QString& table, const QString& column, const QVariant& id)
{
    // The table and column names are joined into the SQL text and come only from the cases below;
    // the id is bound.
    return db.scalar(SqlBuilder(QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
                                    QStringLiteral(" where F_ID = ?"),
                                id))
        .toString();
}

// Whether a list statement returns the row whose key column holds key.
bool listHolds(Database& db, const SqlBuilder& statement, const QString& keyColumn, const QVariant& key)
{
    // Runs the statement and reports whether any row's key column holds the key.
    RecordSet list(&db);
    list.open(statement);
    return list.locate(keyColumn, key);
}

bool contractListFinds(Database& db, const QVariant& id, const std::function<void(ContractListQuery::Filter&)>& set)
{
    ContractListQuery::Filter filter;
    // Archived contracts are included so that the archive state cannot hide the row; each caller
    // sets only its own search.
    filter.includeArchived = true;
    set(filter);
    return listHolds(db, ContractListQuery::listStatement(filter), QStringLiteral("F_ID"), id);
}

StoreCase contractText(const char* name, const char* column, void (*set)(ContractStore::Fields&, const QString&),
                       std::function<bool(Database&, const QString&, const QVariant&)> find)
{
    const QString col = QString::fromUtf8(column);
    // A Contract case: the writer saves a new contract with the text put in place by set, the
    // reader reads the named column back by F_ID, and the finder is passed through unchanged.
    return {QString::fromUtf8(name), QStringLiteral("Contract"), col,
            [set](Database& db, const QString& text) {
                return saveContract(db, [&](ContractStore::Fields& f) { set(f, text); });
            },
            [col](Database& db, const QVariant& id) { return readById(db, QStringLiteral("Contract"), col, id); },
            std::move(find)};
}

int receiptSearchField()
{
    // Finds the index of the receipt kind's search entry on the old code column. The match ignores
    // case because the table column is spelled F_OldCode. It returns -1 when no entry matches.
    const auto& fields = Receipts::kind().searchFields;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].column.endsWith(QLatin1String("F_OLDcode"), Qt::CaseInsensitive)) return i;
    return -1;
}

QList<StoreCase> makeCases()
{
    using Filter = ContractListQuery::Filter;
    using Field = ContractListQuery::SearchField;
    QList<StoreCase> cases;
    cases << contractText("contract name", "F_name", [](ContractStore::Fields& f, const QString& t) { f.name = t; },
                          [](Database& db, const QString& t, const QVariant& id) {
                              return contractListFinds(db, id, [&](Filter& f) {
                                  f.searchField = Field::Name;
                                  f.searchText = t;
                              });
                          });
    cases << contractText("contract party A", "F_client1", [](ContractStore::Fields& f, const QString& t) { f.client1 = t; },
                          [](Database& db, const QString& t, const QVariant& id) {
                              return contractListFinds(db, id, [&](Filter& f) {
                                  f.searchField = Field::Client1;
                                  f.searchText = t;
                              });
                          });
    cases << contractText("contract category", "F_type", [](ContractStore::Fields& f, const QString& t) { f.type = t; },
                          [](Database& db, const QString& t, const QVariant& id) {
                              return contractListFinds(db, id, [&](Filter& f) { f.categoryPath = t; });
                          });
    cases << contractText("contract status", "F_status", [](ContractStore::Fields& f, const QString& t) { f.status = t; },
                          [](Database& db, const QString& t, const QVariant& id) {
                              return contractListFinds(db, id, [&](Filter& f) {
                                  f.valueKind = ContractListQuery::ValueKind::Status;
                                  f.value = t;
                              });
                          });
    cases << contractText("contract main content", "F_memo1", [](ContractStore::Fields& f, const QString& t) { f.memo1 = t; },
                          [](Database& db, const QString& t, const QVariant& id) {
                              return contractListFinds(db, id, [&](Filter& f) {
                                  f.searchField = Field::Memo1;
                                  f.searchText = t;
                              });
                          });
    // Text item three is zf[2]. No finder is given because no list search is tried on it.
    cases << contractText("contract text item", "F_ZF3", [](ContractStore::Fields& f, const QString& t) { f.zf[2] = t; },
                          {});

    // A change of one field of a listed contract, as the detail panes post their memos.
    cases << StoreCase{QStringLiteral("contract field posted from a list"), QStringLiteral("Contract"),
                       QStringLiteral("F_FZR1"),
                       [](Database& db, const QString& text) {
                           // Saves a plain contract first, then writes the field through a
                           // RecordSet edit and post, the same way the detail panes post their
                           // memos.
                           const QVariant id = saveContract(db, [](ContractStore::Fields&) {});
                           RecordSet list(&db);
                           list.open(SqlBuilder(QStringLiteral("select * from Contract where F_ID = ?"), id));
                           // The list comes from a select, so the update table tells post where to
                           // write.
                           list.setUpdateTable(QStringLiteral("Contract"));
                           list.edit();
                           list.setField(QStringLiteral("F_FZR1"), text);
                           list.post();
                           return id;
                       },
                       [](Database& db, const QVariant& id) { return readById(db, QStringLiteral("Contract"), QStringLiteral("F_FZR1"), id); },
                       {}};

    auto clientCase = [](const char* name, const char* column, void (*set)(ClientStore::Fields&, const QString&),
                         ClientStore::SearchField field) {
        const QString col = QString::fromUtf8(column);
        return StoreCase{QString::fromUtf8(name), QStringLiteral("Client"), col,
                         [set](Database& db, const QString& text) {
                             ClientStore::Fields f;
                             // The code is K plus the client count plus one, so clients added in
                             // one database get different codes; with two clients stored, the next
                             // code is K3.
                             f.code = QStringLiteral("K%1").arg(db.scalar(QStringLiteral("select count(*) from Client")).toInt() + 1);
                             f.name = QStringLiteral("单位");
                             set(f, text);
                             return QVariant(ClientStore::insert(db, f));
                         },
                         [col](Database& db, const QVariant& id) { return readById(db, QStringLiteral("Client"), col, id); },
                         [field](Database& db, const QString& text, const QVariant& id) {
                             // The row must be found both by the archive list's search on the
                             // field and by the pick list. The pick list takes the text as the
                             // name or as the address, depending on the field.
                             const bool archive = listHolds(db, ClientStore::archiveList(field, text, {}, true),
                                                            QStringLiteral("F_ID"), id);
                             const QString name = field == ClientStore::SearchField::Name ? text : QString();
                             const QString address = field == ClientStore::SearchField::Address ? text : QString();
                             return archive && listHolds(db, ClientStore::pickList({}, name, address, {}),
                                                         QStringLiteral("F_ID"), id);
                         }};
    };
    cases << clientCase("client name", "F_Name", [](ClientStore::Fields& f, const QString& t) { f.name = t; },
                        ClientStore::SearchField::Name);
    cases << clientCase("client address", "F_Address", [](ClientStore::Fields& f, const QString& t) { f.address = t; },
                        ClientStore::SearchField::Address);

    cases << StoreCase{QStringLiteral("receipt voucher number"), QStringLiteral("t_SKrec"), QStringLiteral("F_OldCode"),
                       [](Database& db, const QString& text) {
                           const QVariant contract = saveContract(db, [](ContractStore::Fields&) {});
                           // A receipt refers to the contract's F_cltID, not its F_ID, so the new
                           // contract's F_cltID is read back after the save.
                           const int cltId = db.scalar(SqlBuilder(QStringLiteral("select F_cltID from Contract where F_ID = ?"),
                                                                  contract))
                                                 .toInt();
                           // The text goes into both F_OldCode and F_memo1 through the field-based
                           // insert statement.
                           return QVariant(db.insert(FieldDefs::insertStatement(
                               QStringLiteral("t_SKrec"), {{QStringLiteral("F_cltID"), cltId},
                                                           {QStringLiteral("F_date"), QStringLiteral("2026-03-01")},
                                                           {QStringLiteral("F_OldCode"), text},
                                                           {QStringLiteral("F_memo1"), text}})));
                       },
                       [](Database& db, const QVariant& id) { return readById(db, QStringLiteral("t_SKrec"), QStringLiteral("F_OldCode"), id); },
                       [](Database& db, const QString& text, const QVariant& id) {
                           RecordListFilter filter;
                           // The search uses the receipt kind's own list query, on the entry found
                           // by receiptSearchField.
                           filter.searchField = receiptSearchField();
                           filter.searchText = text;
                           return listHolds(db, RecordListQuery::listStatement(Receipts::kind(), filter),
                                            QStringLiteral("F_ID"), id);
                       }};

    cases << StoreCase{QStringLiteral("code list value"), QStringLiteral("t_code"), QStringLiteral("F_name"),
                       [](Database& db, const QString& text) {
                           // Loads the status code list, appends an editable row holding the text,
                           // saves it, and takes the id of the last row, where the appended row
                           // sits.
                           CodeListModel list;
                           list.load(db, QStringLiteral("status"));
                           list.setEditable(true);
                           const int row = list.appendRow();
                           list.setData(list.index(row, 0), text, Qt::EditRole);
                           list.save(db);
                           return QVariant(list.id(list.rowCount() - 1));
                       },
                       [](Database& db, const QVariant& id) { return readById(db, QStringLiteral("t_code"), QStringLiteral("F_name"), id); },
                       [](Database& db, const QString& text, const QVariant&) {
                           // The value list of the contract list offers it.
                           RecordSet values(&db);
                           // Scans the status value list that the contract list offers and accepts
                           // an exact match of the name.
                           values.open(ContractListQuery::valueListStatement(ContractListQuery::ValueKind::Status));
                           for (int r = 0; r < values.rowCount(); ++r) {
                               values.setCurrentRow(r);
                               if (values.fieldText(QStringLiteral("F_name")) == text) return true;
                           }
                           return false;
                       }};

    cases << StoreCase{QStringLiteral("category name"), QStringLiteral("t_treecode"), QStringLiteral("F_name"),
                       [](Database& db, const QString& text) {
                           // Level-1 nodes of a tree the shipped rows leave empty.
                           const QString code = QStringLiteral("%1").arg(
                               db.scalar(QStringLiteral("select count(*) from t_treecode where F_flag = 'gctype'")).toInt() + 1,
                               3, 10, QLatin1Char('0'));
                           // The code is the count of gctype rows plus one, padded to three
                           // digits, so the first node added gets 001. The node's path is built
                           // from the root marker and the text.
                           TreeCodeStore::insertCategory(db, QStringLiteral("gctype"), code, text,
                                                         TreeCodeStore::childPath(QStringLiteral("\\\\"), text));
                           return QVariant(code);
                       },
                       [](Database& db, const QVariant& code) {
                           // The writer returns the node's code, so the reader looks the row up by
                           // code within the gctype flag rather than by F_ID.
                           return db.scalar(SqlBuilder(QStringLiteral("select F_name from t_treecode where F_code = ? and F_flag = 'gctype'"),
                                                       code))
                               .toString();
                       },
                       [](Database&, const QString& text, const QVariant&) {
                           // The tree every picker and the maintenance window show.
                           QTreeWidget tree;
                           // Builds the gctype tree the way the pickers do. A node counts only
                           // when both its shown text and the name in its node data equal the
                           // text.
                           LoadTreeCodes(&tree, QStringLiteral("项目类型"), QStringLiteral("gctype"));
                           for (QTreeWidgetItemIterator it(&tree); *it; ++it)
                               if ((*it)->text(0) == text && treeNodeData(*it).name == text) return true;
                           return false;
                       }};

    cases << StoreCase{QStringLiteral("operator name"), QStringLiteral("OperList"), QStringLiteral("F_Name"),
                       [](Database& db, const QString& text) {
                           OperatorRecord op;
                           op.name = text;
                           op.keepPassword = true;   // no hash: the name is what is tried here
                           // The operator is given the alphabetically first right in Limits; the
                           // finder checks that same right.
                           op.rights = {db.scalar(QStringLiteral("select min(F_name) from Limits")).toString()};
                           return QVariant(SaveOperator(db, op, 0));
                       },
                       [](Database& db, const QVariant& id) { return readById(db, QStringLiteral("OperList"), QStringLiteral("F_Name"), id); },
                       [](Database& db, const QString& text, const QVariant&) {
                           // Its rights are found by its name, as every command asks.
                           const QString code = db.scalar(QStringLiteral("select F_code from Limits where F_name = "
                                                                         "(select min(F_name) from Limits)"))
                                                    .toString();
                           // HasRight works on the global OperName, so the finder swaps the text
                           // in and puts the previous name back before it returns.
                           const QString previous = OperName;
                           OperName = text;
                           const bool holds = dmData->HasRight(code);
                           OperName = previous;
                           return holds;
                       }};

    cases << StoreCase{QStringLiteral("picture name"), QStringLiteral("t_TPrec"), QStringLiteral("F_fileName"),
                       [](Database& db, const QString& text) {
                           // Adds a picture row for contract 1 with a .jpg extension, a few bytes
                           // of content and the text as its file name. No finder is given.
                           return QVariant(DetailStore::addPictureRow(db, 1, QStringLiteral(".jpg"), QByteArray("jpeg"), text));
                       },
                       [](Database& db, const QVariant& id) { return readById(db, QStringLiteral("t_TPrec"), QStringLiteral("F_fileName"), id); },
                       {}};
    return cases;
}

}  // namespace

const QList<StoreCase>& storeCases()
{
    // Built on first call only; later calls return the same list.
    static const QList<StoreCase> cases = makeCases();
    return cases;
}
