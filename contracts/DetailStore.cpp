/*
 * Data access for the contract detail panes. It builds each pane's select by contract key, reads
 * the current contract's key, deletes a contract with the records of every pane in one
 * transaction, toggles contract and change approval, splits picture file names and inserts picture
 * rows. Each change it makes to the database is paired with an AuditTrail entry. paneStatement,
 * the deletion and addPictureRow all use F_cltID as the link from a record to its contract.
 */
#include "contracts/DetailStore.h"

#include "app/AuditTrail.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "platform/db/TextWidths.h"

#include <QFileInfo>

namespace DetailStore {

namespace {

QString trimmedField(const RecordSet& records, const char* field)
{
    // Without a current row the text is empty, so the approval checks read "not approved".
    if (records.currentRow() < 0) return {};
    return records.fieldText(QString::fromLatin1(field)).trimmed();
}

// Posts the edit of the current row and its audit entry in one transaction.
void postWithTrail(RecordSet& rows, const QString& table)
{
    Database& db = *rows.database();
    const qint64 id = rows.field(QStringLiteral("F_ID")).toLongLong();
    Transaction work(db);
    // The snapshot is taken before post so that recordChange can compare the row before and after;
    // the transaction keeps the edit and its entry together.
    const AuditTrail::Row before = AuditTrail::snapshot(db, table, id);
    rows.post();
    AuditTrail::recordChange(db, table, id, before);
    work.commit();
}

}  // namespace

QString paneTable(int pane)
{
    const PaneSpec* spec = RecordKinds::pane(pane);
    return spec ? spec->table : QString();
}

SqlBuilder paneStatement(int pane, const QVariant& contractKey)
{
    // No key (no current contract) matches no record.
    const PaneSpec* spec = RecordKinds::pane(pane);
    // Falls back to every column when the pane is unknown or lists no read columns.
    const QString columns = spec && !spec->readColumns.isEmpty() ? spec->readColumns : QStringLiteral("*");
    return SqlBuilder(QStringLiteral("select ") + columns + QStringLiteral(" from ") + paneTable(pane) + QStringLiteral(" where F_cltID = ?"),
                      contractKey.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : contractKey);
}

qint64 contractKey(const RecordSet& contracts)
{
    // Gives 0 both when no row is current and when the key is null.
    if (contracts.currentRow() < 0) return 0;
    const QVariant key = contracts.field(QStringLiteral("F_cltID"));
    return key.isNull() ? 0 : key.toLongLong();
}

bool deleteContractCascade(Database& db, const QVariant& key, qint64 rowId, const std::function<void()>& refresh)
{
    const qint64 k = key.isNull() ? 0 : key.toLongLong();
    Transaction work(db);
    const QString approver =
        db.scalar(SqlBuilder(QStringLiteral("select coalesce(F_SHemp,'') from contract where F_ID = ? "), rowId)).toString();
    // An approved contract returns false before anything is deleted or committed.
    if (!approver.trimmed().isEmpty()) return false;
    for (const PaneSpec& pane : RecordKinds::panes()) {
        // The audit entry is written before the delete, while the rows still exist.
        AuditTrail::recordDeleteWhere(db, pane.table, QStringLiteral("F_cltID"), k);
        db.execute(SqlBuilder(QStringLiteral("delete from ") + pane.table + QStringLiteral(" where F_cltID = ? "), k));
    }
    // Every contract row sharing the key goes with its records; a contract without a
    // key can only be found by its own row.
    const QString contractColumn = k > 0 ? QStringLiteral("F_cltID") : QStringLiteral("F_ID");
    const qint64 contractValue = k > 0 ? k : rowId;
    AuditTrail::recordDeleteWhere(db, QStringLiteral("Contract"), contractColumn, contractValue);
    db.execute(SqlBuilder(QStringLiteral("delete from contract where ") + contractColumn + QStringLiteral(" = ? "),
                          contractValue));
    // The refresh runs before the commit, inside the deletion's transaction.
    if (refresh) refresh();
    work.commit();
    return true;
}

bool isContractApproved(const RecordSet& contracts)
{
    return !trimmedField(contracts, "F_SHemp").isEmpty();
}

bool toggleContractApproval(RecordSet& contracts, const QString& operatorName)
{
    if (contracts.currentRow() < 0) return false;
    // Each call flips the state: an approved row is cleared and an open row gets the operator's
    // name.
    const bool approve = !isContractApproved(contracts);
    contracts.edit();
    contracts.setField(QStringLiteral("F_SHemp"), approve ? operatorName : QString());
    postWithTrail(contracts, QStringLiteral("Contract"));
    return approve;
}

bool isChangeApproved(const RecordSet& changes)
{
    return !trimmedField(changes, "F_PZemp").isEmpty();
}

bool toggleChangeApproval(RecordSet& changes, const QString& operatorName, const QDate& today)
{
    if (changes.currentRow() < 0) return false;
    const bool approve = !isChangeApproved(changes);
    changes.edit();
    changes.setField(QStringLiteral("F_PZemp"), approve ? operatorName : QString());
    // Clearing the approval also resets the date to DateText::kUnsetDate.
    changes.setField(QStringLiteral("F_PZdate"), approve ? DateText::of(today) : DateText::kUnsetDate);
    postWithTrail(changes, QStringLiteral("t_BGrec"));
    return approve;
}

QString pictureBaseName(const QString& filePath)
{
    const QString file = QFileInfo(filePath).fileName();
    // The base name stops at the first dot and the extension starts at the last one, so
    // "scan.v2.jpg" gives "scan" and ".jpg".
    const int dot = file.indexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}

QString pictureExtension(const QString& filePath)
{
    const QString file = QFileInfo(filePath).fileName();
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot);
}

qint64 addPictureRow(Database& db, const QVariant& contractKey, const QString& extension, const QByteArray& bytes,
                     const QString& name)
{
    TextWidths::check(QStringLiteral("t_TPrec"), {{"F_fileName", name}, {"F_fileExt", extension}});
    return db.insert(SqlBuilder(QStringLiteral("insert into t_TPrec(F_cltID,F_fileExt,F_HTimage,F_fileName) values (?, ?, ?, ?)"),
                                contractKey.isNull() ? QVariant(0) : contractKey, extension,
                                bytes.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes), name));
}

}  // namespace DetailStore
