#pragma once

#include "platform/db/SqlBuilder.h"
#include "records/RecordKinds.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class Database;
class RecordSet;

// What the detail panes of the main window read and write for one contract, without
// any window: the six record statements, approval of contracts and change records, the
// deletion of a contract with all its records, and the rows of the contract pictures.
namespace DetailStore {

constexpr int kPaneCount = RecordKinds::kPaneCount;
constexpr int kPicturePane = 5;
constexpr int kChangePane = 4;

// Pictures larger than this are refused: one scan should not swell every backup.
constexpr qint64 kMaxPictureBytes = 20LL * 1024 * 1024;

// The records table of a pane (t_SKrec .. t_FJrec for panes 1..6); empty otherwise.
QString paneTable(int pane);
// The records of a pane that belong to the contract key, with the key bound; a null key
// (no current contract) gives none.
SqlBuilder paneStatement(int pane, const QVariant& contractKey);

// The key of the current contract as the record tables store it: null gives 0.
qint64 contractKey(const RecordSet& contracts);

// Deletes the contract of row rowId and every record of its key in every pane's table (all contracts sharing
// a key > 0; a contract without a key by its F_ID) in one transaction. A contract that
// has been approved meanwhile (F_SHemp stored, on any workstation) is left alone: false.
// refresh runs inside the transaction before the commit; an exception from any step
// rolls everything back and is passed on (DbError, or whatever refresh throws).
bool deleteContractCascade(Database& db, const QVariant& contractKey, qint64 rowId,
                           const std::function<void()>& refresh = {});

// Contract approval: approved when F_SHemp, trimmed, is not empty.
bool isContractApproved(const RecordSet& contracts);
// Clears or sets F_SHemp of the current contract (by its F_ID) and posts it; the new
// state. Throws DbError; an empty list is left alone (false).
bool toggleContractApproval(RecordSet& contracts, const QString& operatorName);

// Change-record approval: approved when F_PZemp, trimmed, is not empty.
bool isChangeApproved(const RecordSet& changes);
// Withdraws (F_PZemp empty, F_PZdate the unset date) or grants (operator, today) the
// approval of the current change record and posts it; the new state. Throws DbError.
bool toggleChangeApproval(RecordSet& changes, const QString& operatorName, const QDate& today);

// The name offered for a picture file: its file name up to the first dot.
QString pictureBaseName(const QString& filePath);
// The file's extension with its leading dot, as it came (".jpg" of "a.b.jpg").
QString pictureExtension(const QString& filePath);

// Stores a new picture row of a contract; its F_ID. Throws DbError.
qint64 addPictureRow(Database& db, const QVariant& contractKey, const QString& extension, const QByteArray& bytes,
                     const QString& name);

}  // namespace DetailStore
