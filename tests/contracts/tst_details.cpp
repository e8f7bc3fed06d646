// The record panes below the contract list: approval of contracts and change records,
// deleting a contract with everything of its key, the pane commands and the pictures.
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/uDLGeditCurList.h"
#include "app/PubUnit.h"
#include "contracts/DetailPanes.h"
#include "contracts/DetailStore.h"
#include "contracts/PictureCodec.h"
#include "contracts/uFrmImageDisp.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "shell/uFrmMain.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The six record tables that hang off a contract through F_cltID. Every cascade check walks this
// list, so a table added here is seeded by addRecords and counted after each delete without
// further changes.
const QStringList kRecordTables = {"t_SKrec", "t_ZXrec", "t_TXrec", "t_BGrec", "t_TPrec", "t_FJrec"};

// Inserts one Contract row and returns the id that db.insert hands back, which the tests use as
// F_ID. The key is a QVariant so a null F_cltID can be stored. The code is "HT-" plus the name,
// and the date is fixed. The default approver is an empty string, so the contract starts
// unapproved.
qint64 addContract(Database& db, const QVariant& key, const QString& name, const QString& approver = {})
{
    return db.insert(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_SHemp, F_date) "
                                               "values (?, ?, ?, ?, ?)"),
                                key, QStringLiteral("HT-") + name, name, approver, QStringLiteral("2024-03-01")));
}

// Writes one row holding only F_cltID into each record table, so count() for that key reads 1 in
// every table until something deletes them.
void addRecords(Database& db, int key)
{
    for (const QString& table : kRecordTables)
        db.execute(SqlBuilder(QStringLiteral("insert into ") + table + QStringLiteral(" (F_cltID) values (?)"), key));
}

// Counts the rows of one table under a key. The table name is spliced into the SQL text and is
// only ever one of the fixed names above, while the key is bound as a parameter.
int count(Database& db, const QString& table, int key)
{
    return db.scalar(SqlBuilder(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where F_cltID = ?"), key))
        .toInt();
}

// Encodes an image into bytes in the named format, the form in which F_HTimage holds pictures. The
// buffer must be opened for writing before save, or nothing reaches the byte array.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A single-colour picture, so the thumbnail checks can compare exact pixel colours at chosen
// points.
QImage picture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The contract list as the main window holds it, positioned on a contract.
struct Browser {
    // The contract list, opened on the data module's connection, is the record set the panes
    // follow.
    RecordSet contracts{dmData->db()};
    DetailPanes panes;
    // Orders by F_ID so the list position is predictable. A non-zero rowId moves the list onto
    // that contract. setContracts comes last so the panes bind to a list that is already open and
    // positioned.
    explicit Browser(qint64 rowId = 0)
    {
        contracts.open(SqlBuilder(QStringLiteral("select * from Contract order by F_ID")));
        if (rowId) contracts.locate(QStringLiteral("F_ID"), rowId);
        panes.setContracts(&contracts);
    }
};

}  // namespace

// Each slot with a _data partner that calls addEngineRows runs once per database engine it adds.
// The slots without one build a sqlite session in their body.
class TestDetails : public QObject {
    Q_OBJECT
private slots:
    void cascadeDelete_data() { addEngineRows(); }
    void cascadeDelete();
    void cascadeDeleteFailureRollsBack_data() { addEngineRows(); }
    void cascadeDeleteFailureRollsBack();
    void nullKeyDeletedByRow_data() { addEngineRows(); }
    void nullKeyDeletedByRow();
    void contractApproval_data() { addEngineRows(); }
    void contractApproval();
    void changeApproval_data() { addEngineRows(); }
    void changeApproval();
    void panesFollowContractAndMemo_data() { addEngineRows(); }
    void panesFollowContractAndMemo();
    void deleteCommands();
    void pictureNames();
    void addPicture_data() { addEngineRows(); }
    void addPicture();
    void pictureFileRefused_data();
    void pictureFileRefused();
    void thumbnailsKeepBinding_data() { addEngineRows(); }
    void thumbnailsKeepBinding();
    void thumbnailGeometry();
    void replacePictureThroughViewer();
    void picturePaneInTheMainWindow();
};

// Two contracts share key 12 and one has key 13. Deleting the first of them must remove both
// key-12 contracts and every key-12 record, and must leave key 13 whole.
void TestDetails::cascadeDelete()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    Database& db = session.db();
    const qint64 first = addContract(db, 12, QStringLiteral("甲"));
    addContract(db, 12, QStringLiteral("乙"));
    addContract(db, 13, QStringLiteral("丙"));
    addRecords(db, 12);
    addRecords(db, 13);

    Browser b(first);
    int refreshed = 0;
    // The refresh hook counts its calls and checks that it runs while the delete's transaction is
    // still open. It requeries so rowCount shows the list after the delete.
    b.panes.refreshContractList = [&] {
        ++refreshed;
        QVERIFY(db.inTransaction());
        b.contracts.requery();
    };
    // Queues the reply to the confirmation. 1 goes ahead, and 2 is the "No" used further down.
    session.messages.answer(1);
    b.panes.Action203();
    QCOMPARE(session.messages.texts(),
             QStringList{QStringLiteral("删除当前合同资料，将删除当前合同所有的相关记录，\r真的要删除当前合同“甲”的相关资料吗？")});
    QCOMPARE(refreshed, 1);
    for (const QString& table : kRecordTables) {
        QCOMPARE(count(db, table, 12), 0);
        QCOMPARE(count(db, table, 13), 1);
    }
    QCOMPARE(count(db, QStringLiteral("Contract"), 12), 0);
    QCOMPARE(count(db, QStringLiteral("Contract"), 13), 1);
    // Of the three contracts inserted, only the key-13 one is left, because both key-12 contracts
    // went together.
    QCOMPARE(b.contracts.rowCount(), 1);

    // "No" leaves everything; an empty list asks nothing.
    session.messages.clear();
    session.messages.answer(2);
    b.panes.Action203();
    QCOMPARE(count(db, QStringLiteral("Contract"), 13), 1);
    // "where 1 = 0" leaves the list open but with no rows, the state in which Action203 must not
    // ask anything.
    b.contracts.open(SqlBuilder(QStringLiteral("select * from Contract where 1 = 0")));
    session.messages.clear();
    b.panes.Action203();
    QVERIFY(session.messages.texts().isEmpty());
}

// The refresh hook throws inside the transaction. The delete and the refresh must then fail as one
// unit: a failure message is shown, no transaction is left open, and every row of key 12 is still
// there.
void TestDetails::cascadeDeleteFailureRollsBack()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    Database& db = session.db();
    addContract(db, 12, QStringLiteral("甲"));
    addRecords(db, 12);
    Browser b;
    b.panes.refreshContractList = [] { throw DbError(QStringLiteral("connection lost")); };
    session.messages.answer(1);
    b.panes.Action203();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("操作失败，请检查连接..."), 3));
    QVERIFY(!db.inTransaction());
    for (const QString& table : kRecordTables) QCOMPARE(count(db, table, 12), 1);
    QCOMPARE(count(db, QStringLiteral("Contract"), 12), 1);
}

// Two contracts have a null key. Deleting by null key plus row id removes only the row with that
// F_ID, so the second null-key contract stays. The record rows stored under key 0 are removed,
// while those of key 5 stay.
void TestDetails::nullKeyDeletedByRow()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    Database& db = session.db();
    const qint64 orphan = addContract(db, QVariant(), QStringLiteral("无键"));
    addContract(db, QVariant(), QStringLiteral("另一个"));
    addRecords(db, 0);
    addRecords(db, 5);
    DetailStore::deleteContractCascade(db, QVariant(), orphan);
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select count(*) from Contract"))).toInt(), 1);
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select count(*) from Contract where F_ID = ?"), orphan)).toInt(), 0);
    for (const QString& table : kRecordTables) {
        QCOMPARE(count(db, table, 0), 0);
        QCOMPARE(count(db, table, 5), 1);
    }
}

// An approver made only of blanks counts as unapproved. Approving writes OperName into F_SHemp, an
// approved contract blocks Action203, undoing clears the field again, and the other contract's
// approver is never touched.
void TestDetails::contractApproval()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    Database& db = session.db();
    const qint64 id = addContract(db, 1, QStringLiteral("甲"), QStringLiteral("  "));
    addContract(db, 2, QStringLiteral("乙"), QStringLiteral("王五"));
    // OperName is the global operator name that approval writes into F_SHemp.
    OperName = QStringLiteral("张三");
    Browser b(id);
    QAction tbSH(QStringLiteral("审批"));
    // setApprovalAction sets the caption at once from the current contract. That is why the
    // caption differs from the one the action was built with.
    b.panes.setApprovalAction(&tbSH);
    QCOMPARE(tbSH.text(), QStringLiteral("批准"));   // blanks only: not approved

    // Triggering the action given to the panes approves the current contract, as the F_SHemp value
    // read back shows.
    tbSH.trigger();
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_SHemp from Contract where F_ID = ?"), id)).toString(),
             QStringLiteral("张三"));
    QCOMPARE(tbSH.text(), QStringLiteral("撤消"));
    QCOMPARE(tbSH.property("imageIndex").toInt(), 15);

    // Approved contracts refuse deletion.
    b.panes.Action203();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("合同已审批，不能再 \"删除\" ！"), 3));
    QCOMPARE(count(db, QStringLiteral("Contract"), 1), 1);

    // tbSHClick on an approved contract undoes the approval and leaves F_SHemp empty.
    b.panes.tbSHClick();
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_SHemp from Contract where F_ID = ?"), id)).toString(),
             QString());
    QCOMPARE(tbSH.text(), QStringLiteral("批准"));
    QCOMPARE(tbSH.property("imageIndex").toInt(), 1);
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_SHemp from Contract where F_cltID = 2"))).toString(),
             QStringLiteral("王五"));

    // Moving to an approved contract turns the caption.
    b.contracts.next();
    QCOMPARE(tbSH.text(), QStringLiteral("撤消"));

    // An empty list: nothing written, nothing created.
    b.contracts.open(SqlBuilder(QStringLiteral("select * from Contract where 1 = 0")));
    // With no current contract, the click must write nothing and must not insert a row, so the
    // table still holds exactly the two contracts.
    b.panes.tbSHClick();
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select count(*) from Contract"))).toInt(), 2);
}

// Change records in t_BGrec sit in pane 4 and carry their own approval, F_PZemp and F_PZdate,
// toggled by tbPZClick. CanApprove decides whether tbPZ is shown at all.
void TestDetails::changeApproval()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    Database& db = session.db();
    addContract(db, 7, QStringLiteral("甲"));
    const qint64 change = db.insert(SqlBuilder(
        QStringLiteral("insert into t_BGrec (F_cltID, F_BGitem, F_editDate) values (7, ?, ?)"), QStringLiteral("金额"),
        QStringLiteral("2024-03-05 10:00:00")));
    OperName = QStringLiteral("李四");
    CanApprove = true;
    Browser b;
    // Fixes "today" so the stored approval date is a known value, 2024-04-02.
    b.panes.today = [] { return QDate(2024, 4, 2); };
    // Selects the change-record pane. ReloadDetails(false) reads only the current pane, as the
    // memo checks below show.
    b.panes.setCurPane(4);
    b.panes.ReloadDetails(false);
    QVERIFY(b.panes.tbPZ->isVisible());
    QCOMPARE(b.panes.tbPZ->text(), QStringLiteral("批准"));

    b.panes.tbPZClick();
    QCOMPARE(session.messages.texts().last(), QStringLiteral("批准记录成功！"));
    QCOMPARE(b.panes.tbPZ->text(), QStringLiteral("撤消"));
    QCOMPARE(b.panes.tbPZ->property("imageIndex").toInt(), 7);
    auto row = [&](const char* field) {
        return db.scalar(SqlBuilder(QStringLiteral("select ") + QString::fromLatin1(field) +
                                        QStringLiteral(" from t_BGrec where F_ID = ?"),
                                    change));
    };
    QCOMPARE(row("F_PZemp").toString(), QStringLiteral("李四"));
    QCOMPARE(DateText::asText(row("F_PZdate")), QStringLiteral("2024-04-02"));

    b.panes.tbPZClick();
    QCOMPARE(session.messages.texts().last(), QStringLiteral("撤消记录成功！"));
    QCOMPARE(row("F_PZemp").toString(), QString());
    // Undoing stores DateText::kUnsetDate rather than leaving the old date, and the grid shows
    // that value as an empty cell.
    QCOMPARE(DateText::asText(row("F_PZdate")), DateText::kUnsetDate);
    const int column = b.panes.DBGridEh5->columnPosition(QStringLiteral("F_PZdate"));
    QVERIFY(column >= 0);
    QCOMPARE(b.panes.DBGridEh5->cellText(0, column), QString());

    // An approved change record can be deleted; the pane is re-read.
    b.panes.tbPZClick();
    session.messages.answer(1);
    b.panes.Command903();
    // The question takes only the date part of F_editDate, which was stored as 2024-03-05
    // 10:00:00.
    QCOMPARE(session.messages.texts().last(), QStringLiteral("真的要删除当前2024-03-05日的合同变更记录吗？"));
    QCOMPARE(count(db, QStringLiteral("t_BGrec"), 7), 0);
    QVERIFY(b.panes.QryDetail4->isEmpty());
    // After the pane is read again it is empty, and tbPZ is hidden when there is no record to
    // approve.
    QVERIFY(!b.panes.tbPZ->isVisible());

    // Without the right the button stays hidden.
    CanApprove = false;
    // Even with a record in the pane, tbPZ stays hidden once CanApprove is false.
    db.execute(SqlBuilder(QStringLiteral("insert into t_BGrec (F_cltID) values (7)")));
    b.panes.ReloadDetails(false);
    QVERIFY(!b.panes.tbPZ->isVisible());
}

void TestDetails::panesFollowContractAndMemo()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    Database& db = session.db();
    addContract(db, 1, QStringLiteral("甲"));
    addContract(db, 2, QStringLiteral("乙"));
    // Key 1 gets two receipts and key 2 gets one, each worth 100.5 and carrying the memo "memo".
    for (int key : {1, 1, 2})
        db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID, F_SKprice, F_memo1) values (?, ?, ?)"), key,
                              100.5, QStringLiteral("memo")));
    Browser b;
    b.panes.setCurPane(1);
    QVERIFY(!b.panes.QryDetail2->isOpen());   // nothing opened before it is needed
    b.panes.ReloadDetails(false);
    // Only the current pane (1) is read. Pane 2 stays closed until ReloadDetails(true) opens all
    // six.
    QCOMPARE(b.panes.QryDetail1->rowCount(), 2);
    QVERIFY(!b.panes.QryDetail2->isOpen());
    b.panes.ReloadDetails(true);
    for (int pane = 1; pane <= 6; ++pane) QVERIFY(b.panes.query(pane)->isOpen());
    const int sum = b.panes.DBGridEh2->columnPosition(QStringLiteral("F_SKprice"));
    // The footer sums F_SKprice for the rows in view and shows two decimals: 100.5 + 100.5 reads
    // "201.00".
    b.panes.RecomputeReceiptSums();
    QCOMPARE(b.panes.DBGridEh2->footerText(sum), QStringLiteral("201.00"));

    // A memo edit is written to its own row when the current record moves.
    QCOMPARE(b.panes.DBMemo1->toPlainText(), QStringLiteral("memo"));
    // DBMemo1 edits F_memo1 of QryDetail1's current row. Moving the record writes a pending edit
    // to the row it was typed on, then the memo shows the next row's text. The quotes in the text
    // must survive unchanged.
    const QVariant firstId = b.panes.QryDetail1->field(QStringLiteral("F_ID"));
    b.panes.DBMemo1->setPlainText(QStringLiteral("已核对 'O''Brien'"));
    b.panes.QryDetail1->next();
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_memo1 from t_SKrec where F_ID = ?"), firstId)).toString(),
             QStringLiteral("已核对 'O''Brien'"));
    QCOMPARE(b.panes.DBMemo1->toPlainText(), QStringLiteral("memo"));

    // Re-sorting the pane does not carry an edit over to the record that takes its place.
    const QVariant shownId = b.panes.QryDetail1->field(QStringLiteral("F_ID"));
    b.panes.DBMemo1->setPlainText(QStringLiteral("排序前"));
    b.panes.QryDetail1->sort(QStringLiteral("F_ID DESC,"));
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_memo1 from t_SKrec where F_ID = ?"), shownId)).toString(),
             QStringLiteral("排序前"));
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select count(*) from t_SKrec where F_memo1 = ?"),
                                  QStringLiteral("排序前")))
                 .toInt(),
             1);

    // The bound panes follow the contract list.
    b.contracts.next();
    // Moving the contract list re-reads the bound pane, leaving contract 2's single receipt and a
    // footer of 100.50.
    QCOMPARE(b.panes.QryDetail1->rowCount(), 1);
    QCOMPARE(b.panes.DBGridEh2->footerText(sum), QStringLiteral("100.50"));

    // An edit is also written when the memo loses the focus, with the record still current.
    const QVariant secondId = b.panes.QryDetail1->field(QStringLiteral("F_ID"));
    b.panes.DBMemo1->setPlainText(QStringLiteral("离开时保存"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(b.panes.DBMemo1, &out);
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_memo1 from t_SKrec where F_ID = ?"), secondId)).toString(),
             QStringLiteral("离开时保存"));

    // With no contract in the list the panes show nothing, not the records without a key.
    db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID, F_SKprice) values (0, 1)")));
    b.contracts.open(SqlBuilder(QStringLiteral("select * from Contract where 1 = 0")));
    QVERIFY(b.panes.QryDetail1->isOpen());
    QVERIFY(b.panes.QryDetail1->isEmpty());
    QVERIFY(b.panes.DBMemo1->isReadOnly());
}

void TestDetails::deleteCommands()
{
    TestSession session(QStringLiteral("sqlite"));
    addContract(session.db(), 1, QStringLiteral("甲"));
    Browser b;
    // No pane has been chosen yet, so the delete command asks the user to click a grid first.
    b.panes.Command903();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("请点击一下相关的表格。"), 0));
    session.messages.clear();
    b.panes.setCurPane(2);
    b.panes.ReloadDetails(false);
    // Pane 2 is still empty here, so Command903 returns without a question.
    b.panes.Command903();   // empty pane: no question
    QVERIFY(session.messages.texts().isEmpty());
    // The execution pane asks with the execution date (its records have no other).
    session.db().execute(SqlBuilder(QStringLiteral("insert into t_ZXrec (F_cltID, F_ZXdate) values (?, ?)"), 1,
                                    QStringLiteral("2024-05-06")));
    b.panes.ReloadDetails(false);
    session.messages.answer(2);
    // The answer is "No". Only the question text is checked: it takes F_ZXdate.
    b.panes.Command903();
    QCOMPARE(session.messages.texts(), QStringList{"真的要删除当前2024-05-06日的合同执行情况记录吗？"});
    session.messages.clear();
    b.panes.setCurPane(5);
    b.panes.ReloadDetails(false);
    // The empty picture pane refuses both delete (903) and modify (902) with its own messages.
    b.panes.Command903();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("此表为空，没有图片信息记录需要删除！"), 3));
    b.panes.Command902();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("此表为空，没有合同图片需要修改！"), 3));

    // Adding needs a contract.
    b.contracts.open(SqlBuilder(QStringLiteral("select * from Contract where 1 = 0")));
    b.panes.Command901();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("请先选择要增加合同扫描图片的合同！"), 0));
}

void TestDetails::pictureNames()
{
    // The base name runs to the first dot of the file name, so "contract.scan.jpg" gives
    // "contract". The extension starts at the last dot and keeps its case. Dots in folder names
    // are ignored, and a name without a dot is kept whole.
    QCOMPARE(DetailStore::pictureBaseName(QStringLiteral("/scans/contract.scan.jpg")), QStringLiteral("contract"));
    QCOMPARE(DetailStore::pictureExtension(QStringLiteral("/scans/contract.scan.jpg")), QStringLiteral(".jpg"));
    QCOMPARE(DetailStore::pictureExtension(QStringLiteral("/my.dir/A.JPEG")), QStringLiteral(".JPEG"));
    QCOMPARE(DetailStore::pictureBaseName(QStringLiteral("/my.dir/noext")), QStringLiteral("noext"));
}

void TestDetails::addPicture()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    addContract(session.db(), 9, QStringLiteral("甲"));
    const QString file = session.home.file(QStringLiteral("contract.scan.jpg"));
    // The picture is written to disk as JPEG under a name with two dots, so both name rules apply
    // to it.
    QVERIFY(picture(120, 60, Qt::blue).save(file, "JPEG"));
    Browser b;
    b.panes.setCurPane(5);
    b.panes.ReloadDetails(false);

    QString offered;
    // DialogScript answers each modal dialog with the lambda's result. Only the name-entry dialog
    // is accepted: it records the name it offered and replaces it with one that contains quotes.
    DialogScript script([&](QDialog* dialog) {
        auto* entry = qobject_cast<TDLGeditCurList*>(dialog);
        if (!entry) return int(QDialog::Rejected);
        offered = entry->edtCurValue->text();
        entry->edtCurValue->setText(QStringLiteral("扫描 'A'"));
        return int(QDialog::Accepted);
    });
    // Command901 takes its file name from this queue in place of a file dialog.
    session.desk.fileAnswers.enqueue(file);
    b.panes.Command901();
    // The base name is offered as the default, while the stored name is whatever the user typed.
    // The extension comes from the file, and the key from the current contract.
    QCOMPARE(offered, QStringLiteral("contract"));
    QCOMPARE(b.panes.QryDetail5->rowCount(), 1);
    QCOMPARE(b.panes.QryDetail5->fieldText(QStringLiteral("F_FileName")), QStringLiteral("扫描 'A'"));
    QCOMPARE(b.panes.QryDetail5->fieldText(QStringLiteral("F_FileExt")), QStringLiteral(".jpg"));
    QCOMPARE(b.panes.QryDetail5->fieldInt(QStringLiteral("F_cltID")), 9);
    QCOMPARE(b.panes.ListView2->count(), 1);
    QCOMPARE(b.panes.ListView2->item(0)->text(), QStringLiteral("扫描 'A'"));
    QVERIFY(b.panes.pictureErrors().isEmpty());

    // A cancelled file dialog stores nothing.
    session.desk.fileAnswers.enqueue(QString());
    b.panes.Command901();
    QCOMPARE(b.panes.QryDetail5->rowCount(), 1);
}

// Files that cannot be stored are refused with the program's own words, before a name is
// asked for.
void TestDetails::pictureFileRefused_data()
{
    // The size check fires on an empty content column. The body then makes the file one byte over
    // DetailStore::kMaxPictureBytes.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");   // empty: a file over the size limit
    QTest::addColumn<QString>("message");
    QTest::newRow("over the limit") << QStringLiteral("huge.bmp") << QByteArray()
                                    << QStringLiteral("图片文件“huge.bmp”超过 20 MB，不能保存！");
    QTest::newRow("not a picture") << QStringLiteral("坏.jpg") << QByteArray("not a picture")
                                   << QStringLiteral("读取文件：坏.jpg时发生错误！\r该文件不是标准格式的文件，或者该文件已经被损坏！");
}

void TestDetails::pictureFileRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TestSession session(QStringLiteral("sqlite"));
    addContract(session.db(), 9, QStringLiteral("甲"));
    const QString file = session.home.file(fileName);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resizing creates a file of the required length without writing its bytes.
        if (content.isEmpty()) QVERIFY(f.resize(DetailStore::kMaxPictureBytes + 1));
        else f.write(content);
    }
    Browser b;
    b.panes.setCurPane(5);
    b.panes.ReloadDetails(false);
    int asked = 0;
    DialogScript script([&](QDialog* dialog) {
        ++asked;
        if (auto* entry = qobject_cast<TDLGeditCurList*>(dialog)) entry->edtCurValue->setText(QStringLiteral("大图"));
        return int(QDialog::Accepted);
    });
    session.desk.fileAnswers.enqueue(file);
    b.panes.Command901();
    // The refusal comes before the name dialog, is the only message shown, and leaves t_TPrec
    // without a row for key 9.
    QCOMPARE(asked, 0);   // refused before a name is asked for
    QCOMPARE(session.messages.shown().size(), 1);
    QCOMPARE(session.messages.shown().last(), qMakePair(message, 3));
    QCOMPARE(count(session.db(), QStringLiteral("t_TPrec"), 9), 0);
}

void TestDetails::thumbnailsKeepBinding()
{
    QFETCH(QString, engine);
    TestSession session(engine);
    Database& db = session.db();
    addContract(db, 3, QStringLiteral("甲"));
    // Inserts a picture row for key 3 and returns its id. The bytes go into F_HTimage as given.
    auto add = [&](const QString& name, const QString& ext, const QVariant& bytes) {
        return db.insert(SqlBuilder(
            QStringLiteral("insert into t_TPrec (F_cltID, F_FileName, F_FileExt, F_HTimage) values (3, ?, ?, ?)"), name,
            ext, bytes));
    };
    add(QStringLiteral("一"), QStringLiteral(".bmp"), encoded(picture(40, 20, Qt::red), "BMP"));
    add(QStringLiteral("坏"), QStringLiteral(".jpg"), QByteArray("not a picture"));
    // A typed null QByteArray stores SQL NULL instead of empty bytes, which is the second picture
    // that cannot be decoded.
    add(QStringLiteral("空"), QStringLiteral(".bmp"), QVariant(QMetaType(QMetaType::QByteArray)));
    const qint64 last = add(QStringLiteral("三"), QStringLiteral(".JPG"), encoded(picture(20, 40, Qt::green), "JPEG"));
    Browser b;
    b.panes.setCurPane(5);
    b.panes.ReloadDetails(false);

    // Each of the four rows gets a tile, including the two that fail to decode, and two errors are
    // recorded. The ".JPG" row decodes despite its upper-case extension. The error text also
    // becomes the failed tile's tooltip.
    QCOMPARE(b.panes.ListView2->count(), 4);
    QCOMPARE(b.panes.pictureErrors().size(), 2);
    QCOMPARE(b.panes.pictureErrors().first(),
             QStringLiteral("读取文件：坏.jpg时发生错误！\r该文件不是标准格式的文件，或者该文件已经被损坏！"));
    QCOMPARE(b.panes.ListView2->item(1)->toolTip(), b.panes.pictureErrors().first());
    // pictureRow maps each tile back to its query row, 0 to 3 in order. That mapping is what
    // rename and delete act on.
    for (int i = 0; i < 4; ++i) QCOMPARE(b.panes.pictureRow(b.panes.ListView2->item(i)), i);

    // Rename and delete act on the picture that was chosen.
    b.panes.ListView2->setCurrentRow(3);
    DialogScript script([](QDialog* dialog) {
        if (auto* entry = qobject_cast<TDLGeditCurList*>(dialog)) entry->edtCurValue->setText(QStringLiteral("第三"));
        return int(QDialog::Accepted);
    });
    // Renaming works on the highlighted tile: the row with id `last` gets the new name, and tile 3
    // shows it.
    b.panes.Command907();
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_FileName from t_TPrec where F_ID = ?"), last)).toString(),
             QStringLiteral("第三"));
    QCOMPARE(b.panes.ListView2->item(3)->text(), QStringLiteral("第三"));

    b.panes.ListView2->setCurrentRow(1);
    session.messages.answer(1);
    // Deleting tile 1 asks with that picture's name, then removes only its row and its tile,
    // leaving three rows and three tiles.
    b.panes.Command903();
    QCOMPARE(session.messages.texts().last(), QStringLiteral("真的要删除当前图片 “坏”吗？"));
    QCOMPARE(count(db, QStringLiteral("t_TPrec"), 3), 3);
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select count(*) from t_TPrec where F_FileName = ?"), QStringLiteral("坏")))
                 .toInt(),
             0);
    QCOMPARE(b.panes.ListView2->count(), 3);

    // No picture chosen.
    b.panes.ListView2->setCurrentRow(-1);
    b.panes.Command907();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("没有图片选择，请选择需要更名的合同图片！"), 0));
    // The focus frame on a picture that is not highlighted chooses nothing.
    b.panes.ListView2->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    b.panes.ListView2->clearSelection();
    b.panes.Command903();
    QCOMPARE(session.messages.shown().last(), qMakePair(QStringLiteral("没有图片选择，请选择需要删除的配件图片！"), 0));
    QCOMPARE(count(db, QStringLiteral("t_TPrec"), 3), 3);

    // Thumbnails are built only while the picture pane is on show; a hidden list keeps no
    // tiles of rows that were read again.
    b.panes.setCurPane(1);
    b.contracts.open(SqlBuilder(QStringLiteral("select * from Contract order by F_ID")));
    QCOMPARE(b.panes.ListView2->count(), 0);
    b.panes.setCurPane(5);
    b.panes.ReloadDetails(false);
    QCOMPARE(b.panes.ListView2->count(), 3);
}

void TestDetails::thumbnailGeometry()
{
    // A wide picture fills the 64-pixel box across and is centred down.
    const QImage tile = DetailPanes::thumbnailTile(picture(128, 32, Qt::red));
    QCOMPARE(tile.size(), QSize(80, 80));
    QCOMPARE(QColor(tile.pixel(8, 40)), QColor(Qt::red));
    QCOMPARE(QColor(tile.pixel(71, 40)), QColor(Qt::red));
    QVERIFY(QColor(tile.pixel(40, 30)) != QColor(Qt::red));   // above the 16-pixel strip
    QCOMPARE(QColor(tile.pixel(40, 32)), QColor(Qt::red));
    QCOMPARE(QColor(tile.pixel(40, 47)), QColor(Qt::red));
    QVERIFY(QColor(tile.pixel(40, 49)) != QColor(Qt::red));
}

void TestDetails::replacePictureThroughViewer()
{
    // Command902 opens the viewer on the current picture, and what the viewer saves decides what
    // happens to the stored row.
    TestSession session(QStringLiteral("sqlite"));
    Database& db = session.db();
    addContract(db, 4, QStringLiteral("甲"));
    const qint64 id = db.insert(SqlBuilder(
        QStringLiteral("insert into t_TPrec (F_cltID, F_FileName, F_FileExt, F_HTimage) values (4, ?, ?, ?)"),
        QStringLiteral("原图"), QStringLiteral(".bmp"), QVariant(encoded(picture(30, 30, Qt::red), "BMP"))));
    const QString file = session.home.file(QStringLiteral("new.scan.jpg"));
    QVERIFY(picture(50, 10, Qt::blue).save(file, "JPEG"));
    Browser b;
    b.panes.setCurPane(5);
    b.panes.ReloadDetails(false);
    b.panes.ListView2->setCurrentRow(0);

    // Viewing and closing without saving writes nothing.
    {
        // Rejecting the viewer leaves the row exactly as it was stored.
        DialogScript script([](QDialog*) { return int(QDialog::Rejected); });
        b.panes.Command902();
    }
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_FileExt from t_TPrec where F_ID = ?"), id)).toString(),
             QStringLiteral(".bmp"));

    // Loading another file in the viewer and saving replaces name, extension and bytes.
    session.desk.fileAnswers.enqueue(file);
    {
        DialogScript script([&](QDialog* dialog) {
            auto* viewer = qobject_cast<TfrmImageDisp*>(dialog);
            if (!viewer) return int(QDialog::Rejected);
            // acLoadExecute takes the queued file. Saving stores its base name "new", its
            // extension ".jpg" and its bytes, which decode as a 50×10 JPEG, and the same tile
            // stays current.
            viewer->acLoadExecute();
            viewer->acSaveExecute();
            return int(QDialog::Accepted);
        });
        b.panes.Command902();
    }
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_FileName from t_TPrec where F_ID = ?"), id)).toString(),
             QStringLiteral("new"));
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_FileExt from t_TPrec where F_ID = ?"), id)).toString(),
             QStringLiteral(".jpg"));
    QImage stored;
    QVERIFY(stored.loadFromData(
        db.scalar(SqlBuilder(QStringLiteral("select F_HTimage from t_TPrec where F_ID = ?"), id)).toByteArray(), "JPEG"));
    QCOMPARE(stored.size(), QSize(50, 10));
    QCOMPARE(b.panes.ListView2->currentRow(), 0);

    // Emptying the viewer and saving comes back without a name: the stored picture stays.
    {
        DialogScript script([&](QDialog* dialog) {
            auto* viewer = qobject_cast<TfrmImageDisp*>(dialog);
            if (!viewer) return int(QDialog::Rejected);
            // A cleared viewer saves without a file name, so the row keeps "new" and its 50×10
            // picture.
            viewer->acClearExecute();
            viewer->acSaveExecute();
            return int(QDialog::Accepted);
        });
        b.panes.Command902();
    }
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_FileName from t_TPrec where F_ID = ?"), id)).toString(),
             QStringLiteral("new"));
    QVERIFY(stored.loadFromData(
        db.scalar(SqlBuilder(QStringLiteral("select F_HTimage from t_TPrec where F_ID = ?"), id)).toByteArray(), "JPEG"));
    QCOMPARE(stored.size(), QSize(50, 10));

    // A picture that is stored neither as a bitmap nor as JPEG is refused, not renamed
    // over the old bytes.
    const QString png = session.home.file(QStringLiteral("other.png"));
    QVERIFY(picture(8, 8, Qt::green).save(png, "PNG"));
    session.desk.fileAnswers.enqueue(png);
    {
        DialogScript script([&](QDialog* dialog) {
            auto* viewer = qobject_cast<TfrmImageDisp*>(dialog);
            if (!viewer) return int(QDialog::Rejected);
            // A PNG file is refused with a message, and the row's extension stays ".jpg".
            viewer->acLoadExecute();
            viewer->acSaveExecute();
            return int(QDialog::Accepted);
        });
        b.panes.Command902();
    }
    QCOMPARE(session.messages.shown().last(),
             qMakePair(QStringLiteral("图片“other.png”不是 BMP 或 JPEG 格式，不能保存！"), 3));
    QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select F_FileExt from t_TPrec where F_ID = ?"), id)).toString(),
             QStringLiteral(".jpg"));
}

void TestDetails::picturePaneInTheMainWindow()
{
    TestSession session(QStringLiteral("sqlite"));
    Database& db = session.db();
    addContract(db, 4, QStringLiteral("甲"));
    for (const char* name : {"一", "二"})
        db.insert(SqlBuilder(
            QStringLiteral("insert into t_TPrec (F_cltID, F_FileName, F_FileExt, F_HTimage) values (4, ?, '.bmp', ?)"),
            QString::fromUtf8(name), QVariant(encoded(picture(30, 20, Qt::red), "BMP"))));
    // The full main window is shown and waited for, so pane switching runs through the real list
    // of panes in ListView1.
    TFrmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Finds the pane caption, which must be unique, and makes it current, just as a click would.
    auto choose = [&](const QString& caption) {
        const QList<QListWidgetItem*> found = main.ListView1->findItems(caption, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        main.ListView1->setCurrentItem(found.first());
    };

    // Choosing the pictures pane builds the thumbnails and chooses the first one, so the
    // pane commands act at once.
    choose(QStringLiteral("合同扫描"));
    // Switching to the picture pane builds both tiles and selects the first one, so action 903 can
    // delete "一" without a further click.
    QCOMPARE(main.panes->ListView2->count(), 2);
    QCOMPARE(main.panes->ListView2->currentRow(), 0);
    QVERIFY(main.panes->ListView2->currentItem()->isSelected());
    // Action 907 is shown only on the picture pane and 904 only on the receipts pane, and
    // switching panes swaps them.
    QVERIFY(main.action(907)->isVisible());
    QVERIFY(!main.action(904)->isVisible());
    session.messages.answer(1);
    main.action(903)->trigger();
    QCOMPARE(session.messages.texts().last(), QStringLiteral("真的要删除当前图片 “一”吗？"));
    QCOMPARE(count(db, QStringLiteral("t_TPrec"), 4), 1);
    QCOMPARE(main.panes->ListView2->count(), 1);

    choose(QStringLiteral("收付款项"));
    QVERIFY(!main.action(907)->isVisible());
    QVERIFY(main.action(904)->isVisible());
}

// QTEST_MAIN creates the application object that the widgets need, then runs every private slot in
// turn.
QTEST_MAIN(TestDetails)
#include "tst_details.moc"
