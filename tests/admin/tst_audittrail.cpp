// The audit trail: what each store records, in the same transaction as the change
// (nothing for a save or delete that rolls back), its table added to an older database,
// clearing that leaves it alone, and its window.
#include "admin/AuditLogQuery.h"
#include "admin/DataClear.h"
#include "admin/uFrmAuditLog.h"
#include "app/AuditTrail.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/NumberBox.h"
#include "contracts/ContractStore.h"
#include "contracts/DetailStore.h"
#include "import/ImportPreview.h"
#include "import/ImportWriter.h"
#include "masterdata/ClientStore.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Schema.h"
#include "records/ReceiptKind.h"
#include "records/RecordEditor.h"
#include "tests/admin/AdminFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/quillan/Installer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

// One entry as text: "table|key|action|field|old|new".
QStringList entries(Database& db, const QString& table = {})
{
    // Log rows come back in write order (by F_ID) as pipe-joined text, and an empty or NULL column
    // gives an empty part. An insert therefore reads "table|key|新增|||" followed by its field=value
    // list in the new-value part.
    SqlBuilder q(QStringLiteral("select F_table, F_key, F_action, F_field, F_oldValue, F_newValue from t_AuditLog "));
    // The table is bound as a parameter; without one, the entries of every table are returned.
    if (!table.isEmpty()) q.add(QStringLiteral("where F_table = ? "), table);
    q.add(QStringLiteral("order by F_ID"));
    QSqlQuery r = db.exec(q);
    QStringList out;
    while (r.next())
        out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                           r.value(4).toString(), r.value(5).toString()}
                   .join(QLatin1Char('|'));
    return out;
}

// Builds the fields for a contract save. The begin, end and every rq date are kUnsetDate, so a
// later save built the same way leaves them unchanged and writes no entry for them.
ContractStore::Fields contract(const QString& code, const QString& name, double amount)
{
    ContractStore::Fields f;
    f.code = code;
    f.name = name;
    f.date = QStringLiteral("2026-03-01");
    f.editDate = f.date;
    f.totalPrice = amount;
    f.beginDate = f.endDate = DateText::kUnsetDate;
    for (QString& d : f.rq) d = DateText::kUnsetDate;
    return f;
}

// Adds one receipt under a contract key with the due amount and an old code of "N" plus the amount
// (N10 for 10), and returns its new id.
qint64 addReceipt(Database& db, int key, double due)
{
    return db.insert(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID, F_date, F_YSprice, F_OldCode) values (?, ?, ?, ?)"),
                                key, QStringLiteral("2026-03-02"), due, QStringLiteral("N%1").arg(due)));
}

// The database refuses the audit entry of a changed amount, written after the change
// itself and after the entries of the columns before it.
void refuseAmountEntries(Database& db)
{
    // The trigger fires on inserts into t_AuditLog and aborts only when the entry's field is
    // F_totalPrice; every other entry passes.
    if (db.engine() == DbEngine::Sqlite) {
        db.execute(QStringLiteral("create trigger refuse_entry before insert on t_AuditLog when new.F_field = 'F_totalPrice' "
                                  "begin select raise(abort, 'refused'); end"));
        return;
    }
    // PostgreSQL needs a function for the trigger: it raises for an F_totalPrice entry and returns
    // new for any other.
    db.execute(QStringLiteral("create function refuse_entry() returns trigger language plpgsql as $$ begin "
                              "if new.F_field = 'F_totalPrice' then raise exception 'refused'; end if; return new; end $$"));
    db.execute(QStringLiteral("create trigger refuse_entry before insert on t_AuditLog for each row "
                              "execute function refuse_entry()"));
}

}  // namespace

// Tests read the log through entries(). Fixed entries are compared as whole texts; entries holding
// a field list are checked by prefix plus contains().
class TestAuditTrail : public QObject {
    Q_OBJECT
private slots:
    // A new contract, a change of two of its fields (old and new values, who and where),
    // and its deletion with its records.
    void contractInsertChangeAndCascadeDelete_data() { addEngineRows(); }
    void contractInsertChangeAndCascadeDelete()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        Database& db = s.db();
        // Id 0 and key 0 make this a new contract. The result carries both the new F_ID and the
        // key that its records and log rows refer to.
        const ContractStore::SaveResult added = ContractStore::save(db, contract("HT-1", "大楼", 100), 0, 0, false);
        QVERIFY(added.saved);
        const QStringList inserted = entries(db);
        QCOMPARE(inserted.size(), 1);
        QVERIFY2(inserted[0].startsWith(QStringLiteral("Contract|%1|新增|||").arg(added.id)), qPrintable(inserted[0]));
        QVERIFY(inserted[0].contains(QStringLiteral("F_code=HT-1")) && inserted[0].contains(QStringLiteral("F_name=大楼")));

        // Unchanged values (dates as each engine returns them, unset dates, flags) are no change.
        ContractStore::Fields changed = contract("HT-1", "大楼二期", 250.5);
        // Only the name and the amount differ from the first save, giving two change entries in
        // column order. 250.5 is written as 250.5, and 100 without decimals.
        QVERIFY(ContractStore::save(db, changed, added.id, added.key, false).saved);
        QCOMPARE(entries(db).mid(1), (QStringList{QStringLiteral("Contract|%1|修改|F_name|大楼|大楼二期").arg(added.id),
                                                  QStringLiteral("Contract|%1|修改|F_totalPrice|100|250.5").arg(added.id)}));
        // Every entry so far was written by admin on this workstation for this contract today, so
        // whichever row comes first must show them. F_cltID holds the contract's key, not its
        // F_ID.
        QSqlQuery who = db.exec(SqlBuilder(QStringLiteral("select F_operName, F_station, F_cltID, F_time from t_AuditLog")));
        QVERIFY(who.next());
        QCOMPARE(who.value(0).toString(), QStringLiteral("admin"));
        QCOMPARE(who.value(1).toString(), AuditTrail::workstation());
        QCOMPARE(who.value(2).toInt(), added.key);
        QVERIFY(DateText::fromDb(who.value(3)).startsWith(QDate::currentDate().toString(Qt::ISODate)));
        // Saving the same values again records nothing.
        QVERIFY(ContractStore::save(db, changed, added.id, added.key, false).saved);
        QCOMPARE(entries(db).size(), 3);
        // Approval and its withdrawal are changes too.
        RecordSet list(&db);
        list.open(SqlBuilder(QStringLiteral("select * from Contract where F_ID = ?"), added.id));
        // toggleContractApproval returns true when it approves and false when it withdraws. Each
        // toggle logs F_SHemp changing from empty to the operator and back.
        QVERIFY(DetailStore::toggleContractApproval(list, QStringLiteral("admin")));
        QVERIFY(!DetailStore::toggleContractApproval(list, QStringLiteral("admin")));
        QCOMPARE(entries(db).mid(3), (QStringList{QStringLiteral("Contract|%1|修改|F_SHemp||admin").arg(added.id),
                                                  QStringLiteral("Contract|%1|修改|F_SHemp|admin|").arg(added.id)}));

        // The cascade delete logs each of the two receipts with its values. The contract's delete
        // is its last entry and carries the name from the second save.
        const qint64 line1 = addReceipt(db, added.key, 10);
        const qint64 line2 = addReceipt(db, added.key, 20);
        QVERIFY(DetailStore::deleteContractCascade(db, added.key, added.id));
        const QStringList receipts = entries(db, QStringLiteral("t_SKrec"));
        QCOMPARE(receipts.size(), 2);
        QVERIFY(receipts[0].startsWith(QStringLiteral("t_SKrec|%1|删除||").arg(line1)) &&
                receipts[0].contains(QStringLiteral("F_YSprice=10")));
        QVERIFY(receipts[1].startsWith(QStringLiteral("t_SKrec|%1|删除||").arg(line2)));
        const QStringList last = entries(db, QStringLiteral("Contract"));
        QVERIFY(last.last().startsWith(QStringLiteral("Contract|%1|删除||").arg(added.id)) &&
                last.last().contains(QStringLiteral("F_name=大楼二期")));
    }

    // A save or delete that fails after its entries were written leaves none of them.
    void failedSavesLeaveNoEntry_data() { addEngineRows(); }
    void failedSavesLeaveNoEntry()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        Database& db = s.db();
        const ContractStore::SaveResult added = ContractStore::save(db, contract("HT-1", "大楼", 100), 0, 0, false);
        addReceipt(db, added.key, 10);
        // before is the log as it stands; each failure below must leave it exactly so.
        const QStringList before = entries(db);

        // The name's entry is written, the amount's refused: all of the save rolls back.
        refuseAmountEntries(db);
        // The refused amount entry makes the save throw DbError. The log and the stored name stay
        // as before, so the change and the name entry written ahead of it were rolled back too.
        QVERIFY_THROWS_EXCEPTION(DbError, ContractStore::save(db, contract("HT-1", "新名称", 300), added.id, added.key, false));
        QCOMPARE(entries(db), before);
        QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_name from Contract where F_ID = ?"), added.id)).toString(),
                 QStringLiteral("大楼"));

        // The records' delete entries are written, the contract's delete refused.
        refuseDeletes(db, QStringLiteral("Contract"));
        QVERIFY_THROWS_EXCEPTION(DbError, DetailStore::deleteContractCascade(db, added.key, added.id));
        QCOMPARE(entries(db), before);
        // The receipt count of 1 shows that the receipt's deletion was undone along with the
        // entries.
        QCOMPARE(rowCount(db, QStringLiteral("t_SKrec")), 1);
    }

    // A money line through the record editor: new, changed, deleted.
    void receiptLineThroughTheEditor_data() { addEngineRows(); }
    // Each editor lives in its own block, so it is destroyed before the next one is built over the
    // same list.
    void receiptLineThroughTheEditor()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        Database& db = s.db();
        const ContractStore::SaveResult added = ContractStore::save(db, contract("HT-1", "大楼", 100), 0, 0, false);
        RecordSet list(&db);
        list.open(SqlBuilder(QStringLiteral("select * from t_SKrec where F_cltID = ?"), added.key));
        {
            // Mode 0 with LoadRecordFields(0) prepares a new record, and Button1Click saves it; no
            // message means the save was accepted.
            RecordEditor editor(Receipts::kind(), RecordEditor::Pane, &list);
            editor.setContract(added.key, QString());
            editor.SetEditMode(0);
            editor.LoadRecordFields(0);
            editor.findChild<NumberBox*>(QStringLiteral("ceYSprice"))->setValue(40);
            editor.Button1Click();
            QVERIFY(s.messages.shown().isEmpty());
        }
        // After the save the list stands on the new row, so its F_ID is the receipt's id.
        const qint64 id = list.field(QStringLiteral("F_ID")).toLongLong();
        QVERIFY(id > 0);
        {
            RecordEditor editor(Receipts::kind(), RecordEditor::Pane, &list);
            editor.setContract(added.key, QString());
            // Mode 1 edits the current row: the price goes from 40 to 45.5 and an old code is
            // added, giving two change entries.
            editor.SetEditMode(1);
            editor.LoadRecordFields(1);
            editor.findChild<NumberBox*>(QStringLiteral("ceYSprice"))->setValue(45.5);
            editor.findChild<QLineEdit*>(QStringLiteral("edtOldcode"))->setText(QStringLiteral("单-7"));
            editor.Button1Click();
            QVERIFY(s.messages.shown().isEmpty());
        }
        // DeleteRecord logs the delete with the row's values, so the old code set above appears in
        // it.
        QVERIFY(dmData->DeleteRecord(QStringLiteral("t_SKrec"), id));
        const QStringList lines = entries(db, QStringLiteral("t_SKrec"));
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith(QStringLiteral("t_SKrec|%1|新增|||").arg(id)) &&
                     lines[0].contains(QStringLiteral("F_YSprice=40")),
                 qPrintable(lines[0]));
        QCOMPARE(lines.mid(1, 2), (QStringList{QStringLiteral("t_SKrec|%1|修改|F_OldCode||单-7").arg(id),
                                               QStringLiteral("t_SKrec|%1|修改|F_YSprice|40|45.5").arg(id)}));
        QVERIFY(lines[3].startsWith(QStringLiteral("t_SKrec|%1|删除||").arg(id)) && lines[3].contains(QStringLiteral("单-7")));
        // The first distinct F_cltID among the t_SKrec entries must be the contract's key, not the
        // receipt's id.
        QSqlQuery key = db.exec(SqlBuilder(QStringLiteral("select distinct F_cltID from t_AuditLog where F_table = ?"),
                                           QStringLiteral("t_SKrec")));
        QVERIFY(key.next());
        QCOMPARE(key.value(0).toInt(), added.key);
    }

    // A client: new, changed, deleted through the archive's delete.
    void clientChanges_data() { addEngineRows(); }
    void clientChanges()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        Database& db = s.db();
        ClientStore::Fields f;
        f.code = QStringLiteral("0001");
        f.name = QStringLiteral("华光公司");
        f.phone = QStringLiteral("010-1");
        // A save with id 0 inserts and returns the new id. The second save changes the phone and
        // sets useFlag, which is logged as 0 to 1.
        const qint64 id = ClientStore::save(db, f, 0, false).id;
        f.phone = QStringLiteral("010-2");
        f.useFlag = true;
        QVERIFY(ClientStore::save(db, f, id, false).saved);
        // DeleteRecord on Client logs the delete with the row's values, including the name.
        QVERIFY(dmData->DeleteRecord(QStringLiteral("Client"), id));
        const QStringList all = entries(db);
        QCOMPARE(all.size(), 4);
        QVERIFY(all[0].startsWith(QStringLiteral("Client|%1|新增|").arg(id)));
        QCOMPARE(all.mid(1, 2), (QStringList{QStringLiteral("Client|%1|修改|F_Phone|010-1|010-2").arg(id),
                                             QStringLiteral("Client|%1|修改|F_useFlag|0|1").arg(id)}));
        QVERIFY(all[3].startsWith(QStringLiteral("Client|%1|删除||").arg(id)) && all[3].contains(QStringLiteral("华光公司")));
        // Tables outside the trail are deleted as before, without entries.
        QVERIFY(dmData->DeleteRecord(QStringLiteral("OperList"), 999));
        QCOMPARE(entries(db).size(), 4);
    }

    // A spreadsheet import is one entry, so that a large one stays fast.
    void importIsOneEntry_data() { addEngineRows(); }
    void importIsOneEntry()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // Two rows for the contract columns F_code and F_name; sheetRows gives each row's line
        // number in the sheet.
        PreviewTable rows;
        rows.fields = QStringList{"F_code", "F_name"};
        rows.titles = rows.headings = QStringList{"合同编号", "合同名称"};
        rows.rows = {{"HT-1", "一"}, {"HT-2", "二"}};
        rows.sheetRows = {2, 3};
        QCOMPARE(ImportWriter::write(s.db(), QStringLiteral("contract"), rows).written, 2);
        const qint64 first = s.db().scalar(QStringLiteral("select min(F_ID) from Contract")).toLongLong();
        // The single entry is keyed by the first new F_ID, and its new-value text gives the row
        // count and that first F_ID.
        QCOMPARE(entries(s.db()), QStringList{QStringLiteral("Contract|%1|新增|||导入 2 行（F_ID 自 %1 起）").arg(first)});
    }

    // Clearing every item of the data leaves the trail as it was.
    void clearingLeavesTheTrail_data() { addEngineRows(); }
    void clearingLeavesTheTrail()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        Database& db = s.db();
        // Demo rows, plus a contract saved and then deleted, give the trail entries and give the
        // tables rows to clear.
        addDemoRows(db);
        const ContractStore::SaveResult added = ContractStore::save(db, contract("HT-9", "大楼", 100), 0, 0, false);
        QVERIFY(DetailStore::deleteContractCascade(db, added.key, added.id));
        const QStringList before = entries(db);
        QVERIFY(!before.isEmpty());
        QList<int> everything;
        // Every index of DataClearItems is passed, so every item is cleared.
        for (int i = 0; i < int(DataClearItems().size()); ++i) everything << i;
        ClearData(db, everything);
        QCOMPARE(rowCount(db, QStringLiteral("Contract")), 0);
        QCOMPARE(entries(db), before);
    }

    // A database installed before the trail gets its table once, at start and after a
    // restore; nothing else changes.
    void olderDatabaseGetsTheTable_data() { addEngineRows(); }
    void olderDatabaseGetsTheTable()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // Dropping t_AuditLog makes this database lack the table, as one installed before the
        // trail would.
        t->execute(QStringLiteral("drop table t_AuditLog"));
        QVERIFY(!t->tableExists(QStringLiteral("t_AuditLog")));
        // upgrade returns the names of the tables it added: t_AuditLog the first time and nothing
        // the second, so running it again adds nothing.
        QCOMPARE(Schema::upgrade(t.db()), QStringList{QStringLiteral("t_AuditLog")});
        QVERIFY(t->tableExists(QStringLiteral("t_AuditLog")));
        QCOMPARE(Schema::upgrade(t.db()), QStringList());
        t->execute(QStringLiteral("drop table t_AuditLog"));

        // The program's start adds it before anything is saved.
        if (engine != QLatin1String("sqlite")) return;
        TestHome home;
        ConnectionParams p;
        p.engine = DbEngine::Sqlite;
        p.database = home.file(QStringLiteral("Pactora.db"));
        // A fresh database is installed in full, and then its t_AuditLog is dropped so that
        // start-up must add it.
        Installer::createDatabase(p, true);
        Installer::installSchemaAndRows(*Database::connect(p));
        Database::connect(p)->execute(QStringLiteral("drop table t_AuditLog"));
        ScriptedMessages messages;
        TdmData dm;
        QStringList progress;
        // progress collects every line the data module reports while it starts.
        dm.progress = [&](const QString& text) { progress << text; };
        // DataModuleCreate connects and adds the table: no message is shown, the table exists, and
        // progress names the added table.
        dm.DataModuleCreate();
        QVERIFY(dm.ConnectOK);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(dm.db()->tableExists(QStringLiteral("t_AuditLog")));
        QVERIFY(progress.contains(QStringLiteral("已为数据库增加数据表 t_AuditLog")));
    }

    // The window: every filter narrows the list, newest first.
    void windowFilters_data() { addEngineRows(); }
    void windowFilters()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        Database& db = s.db();
        // Three entries in all: the contract's insert, its rename to a name holding "100%", and a
        // client insert by the other operator. The client insert is written last and so is listed
        // first.
        const ContractStore::SaveResult a = ContractStore::save(db, contract("HT-1", "大楼", 100), 0, 0, false);
        QVERIFY(ContractStore::save(db, contract("HT-1", "大楼100%", 100), a.id, a.key, false).saved);
        OperName = QStringLiteral("张三");
        ClientStore::Fields c;
        c.code = QStringLiteral("0001");
        c.name = QStringLiteral("华光公司");
        ClientStore::save(db, c, 0, false);
        OperName = QStringLiteral("admin");

        TFrmAuditLog form;
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("操作日志"));
        QCOMPARE(form.QryTable->rowCount(), 3);
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_tableName")), QStringLiteral("客户档案"));   // newest first
        QCOMPARE(form.cbbOperator->count(), 3);   // 全部, admin, 张三
        // A changed column is named as its list names it.
        QVERIFY(form.QryTable->locate(QStringLiteral("F_field"), QStringLiteral("F_name")));
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_fieldCaption")), QStringLiteral("合同名称"));

        struct Case {
            const char* name;
            std::function<void()> set;
            int rows;
        };
        // Each case sets one filter and gives the number of rows it must leave. "100%" matches
        // only the renamed entry because % is taken as typed. The key case matches the contract's
        // F_ID, giving its two entries. Every entry was written today, so a range ending yesterday
        // leaves none and a range of today leaves all three.
        const QList<Case> cases = {
            {"operator", [&] { form.cbbOperator->setCurrentText(QStringLiteral("张三")); }, 1},
            {"table", [&] { form.cbbTable->setCurrentIndex(form.cbbTable->findData(QStringLiteral("Contract"))); }, 2},
            {"text as typed, wildcard only itself", [&] { form.edtText->setText(QStringLiteral("100%")); }, 1},
            {"key", [&] {
                 form.cbbTable->setCurrentIndex(form.cbbTable->findData(QStringLiteral("Contract")));
                 form.edtText->setText(QString::number(a.id));
             }, 2},
            {"until yesterday", [&] {
                 form.dtpToDate->setDate(QDate::currentDate().addDays(-1));
                 form.dtpToDate->setChecked(true);
             }, 0},
            {"today", [&] {
                 form.dtpFromDate->setDate(QDate::currentDate());
                 form.dtpToDate->setDate(QDate::currentDate());
                 form.dtpToDate->setChecked(true);
             }, 3},
        };
        for (const Case& c : cases) {
            // Each pass first resets operator, table, text and the end date, so no filter carries
            // over into the next case. dtpFromDate is set only by the last case.
            form.cbbOperator->setCurrentIndex(0);
            form.cbbTable->setCurrentIndex(0);
            form.edtText->clear();
            form.dtpToDate->setChecked(false);
            c.set();
            form.RefreshList();
            QVERIFY2(form.QryTable->rowCount() == c.rows, c.name);
        }
        // The report's date text starts with its fixed label and the start of the range.
        QVERIFY(form.GetReportValue(QStringLiteral("memoDate")).toString().startsWith(QStringLiteral("日    期：自 ")));
    }
};

QTEST_MAIN(TestAuditTrail)
#include "tst_audittrail.moc"
