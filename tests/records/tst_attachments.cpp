// Attachments: the file's content stored byte for byte and never carried by the lists,
// files refused before anything is written, "打开" from the source or from a copy kept
// per record, replacing the content only when asked, the manager's entry-time filter.
#include "app/AppPaths.h"
#include "app/grid/DBGridEh.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/report/uFrmReportPreview.h"
#include "contracts/DetailStore.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "records/AttachmentEditor.h"
#include "records/AttachmentKind.h"
#include "records/AttachmentStore.h"
#include "records/RecordEditor.h"
#include "records/RecordManager.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Every byte value, zeros among them, so that no text conversion can pass unseen.
QByteArray binaryContent(char salt)
{
    // Three rounds of all 256 byte values, shifted by salt, with five zero bytes inserted at index
    // 10, making 773 bytes in all. Salt 1 starts 1, 2, 3 and salt 2 starts 2, 3, 4, so different
    // salts give different contents of the same size.
    QByteArray bytes;
    for (int i = 0; i < 3 * 256; ++i) bytes.append(char((i + salt) & 0xff));
    bytes.insert(10, QByteArray(5, '\0'));
    return bytes;
}

// Returns the path only if every byte was written. On failure it returns an empty string, so a
// later comparison against the path fails.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

// Adds a contract with unset begin and end dates and F_SFflag fixed at 1 in the statement.
void addContract(Database& db, int cltId)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_empName, F_dept, F_status, "
                                         "F_date, F_beginDate, F_endDate, F_SFflag) values (?,?,?,?,?,?,?,?,?,1)"),
                          cltId, QStringLiteral("HT-%1").arg(cltId), QStringLiteral("合同%1").arg(cltId),
                          QStringLiteral("张伟"), QStringLiteral("销售部"), QStringLiteral("执行中"),
                          QStringLiteral("2024-03-01"), DateText::kUnsetDate, DateText::kUnsetDate));
}

// Returns the new record's id from db.insert. The extension is always ".bin", whatever the name.
// content may be a null byte array to store no content.
qint64 addAttachment(Database& db, int cltId, const QString& path, const QString& name, const QVariant& content,
                     const QString& editDate = QStringLiteral("2024-05-06 10:00:00"), const QString& emp = QStringLiteral("李四"))
{
    return db.insert(SqlBuilder(QStringLiteral("insert into t_FJrec (F_cltID, F_filePos, F_fileName, F_fileExt, F_fileOLE, "
                                               "F_memo1, F_empName, F_editDate) values (?,?,?,?,?,?,?,?)"),
                                cltId, path, name, QStringLiteral(".bin"), content, QStringLiteral("说明"), emp, editDate));
}

// The column name is joined into the SQL text; only the id is bound.
QVariant stored(Database& db, const QString& column, qint64 id)
{
    return db.scalar(SqlBuilder(QStringLiteral("select ") + column + QStringLiteral(" from t_FJrec where F_ID = ?"), id));
}

int count(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from t_FJrec")).toInt();
}

// The attachment pane of a contract as the main window reads it.
struct Pane {
    // Opens the list with the statement DetailStore gives for the pane of contract cltId.
    explicit Pane(Database& db, int cltId = 1) : list(&db) { list.open(DetailStore::paneStatement(6, cltId)); }
    RecordSet list;
};

struct Editor : RecordEditor {
    // Edits attachments. In the pane the editor is bound to contract 1 before anything is loaded.
    Editor(RecordSet* list, Place place = Pane) : RecordEditor(Attachments::kind(), place, list)
    {
        if (place == Pane) setContract(1, QString());
    }
    // Finds a line edit by its object name.
    QLineEdit* line(const char* name) { return box<QLineEdit>(QString::fromLatin1(name)); }
    QCheckBox* replace() { return box<QCheckBox>(QStringLiteral("cbReplaceFile")); }
    // The mode must be set before the fields are loaded. Mode 0 opens a new record (the title ends
    // in 新增); mode 1 is used below on a located record.
    void open(int mode)
    {
        SetEditMode(mode);
        LoadRecordFields(mode);
    }
};

struct Manager : RecordManager {
    Manager() : RecordManager(Attachments::kind()) {}
};

}  // namespace

class TestAttachments : public QObject {
    Q_OBJECT
private slots:
    // A binary file chosen in the pane editor comes back byte for byte; neither the pane
    // nor the manager lists the content; the chooser fills path, name and type.
    void contentRoundTrips_data() { addEngineRows(); }
    // Covers the file chooser, saving, continued entry, and the absence of the content from the
    // pane and manager lists.
    void contentRoundTrips()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContract(s.db(), 1);
        const QByteArray bytes = binaryContent(7);
        // The name holds Chinese characters and a space, so the name, extension and path boxes
        // must handle both.
        const QString file = writeFile(s.home.file(QStringLiteral("src/合同 扫描.pdf")), bytes);
        Pane pane(s.db());
        Editor editor(&pane.list);
        editor.open(0);
        QCOMPARE(editor.windowTitle(), QStringLiteral("合同附件记录 - 新增"));
        // In new mode CheckBox1 starts ticked and the replace box is hidden. The handler defaults
        // to the session user "admin".
        QVERIFY(editor.CheckBox1->isChecked());
        QVERIFY(editor.replace()->isHidden());
        QCOMPARE(editor.box<QComboBox>(QStringLiteral("cbbEmpName"))->currentText(), QStringLiteral("admin"));
        // Queues the path that the file chooser is to return to Attachments::chooseFile.
        s.desk.fileAnswers.enqueue(file);
        Attachments::chooseFile(editor);
        QCOMPARE(editor.line("edtFileName")->text(), QStringLiteral("合同 扫描.pdf"));
        QCOMPARE(editor.line("edtFileExt")->text(), QStringLiteral(".pdf"));
        QCOMPARE(QDir::fromNativeSeparators(editor.line("edtFilePos")->text()), file);
        // Saves the record; no message may appear.
        editor.Button1Click();
        QCOMPARE(s.messages.texts(), QStringList());
        QCOMPARE(count(s.db()), 1);
        // The new record has the largest id, since the table was empty before.
        const qint64 id = s.db().scalar(QStringLiteral("select max(F_ID) from t_FJrec")).toLongLong();
        QCOMPARE(stored(s.db(), QStringLiteral("F_fileOLE"), id).toByteArray(), bytes);
        // AttachmentStore reads the same bytes as the raw column.
        QCOMPARE(AttachmentStore::storedContent(s.db(), id).value(), bytes);
        QCOMPARE(stored(s.db(), QStringLiteral("F_empName"), id).toString(), QStringLiteral("admin"));
        // Continued entry: empty boxes, and the next save needs a file of its own.
        QVERIFY(editor.line("edtFilePos")->text().isEmpty());
        // After saving, the pane list sits on the new record.
        QCOMPARE(pane.list.field(QStringLiteral("F_ID")).toLongLong(), id);

        // The pane list leaves out the content column but keeps the path.
        QCOMPARE(pane.list.fieldIndex(QStringLiteral("F_fileOLE")), -1);
        QVERIFY(pane.list.fieldIndex(QStringLiteral("F_filePos")) >= 0);
        Manager form;
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("合同附件管理"));
        // Entered today: in this month's list, without its content.
        QCOMPARE(form.QryTable->rowCount(), 1);
        QCOMPARE(form.QryTable->fieldIndex(QStringLiteral("F_fileOLE")), -1);
    }

    // A new record whose file cannot be stored is refused with a message; nothing is
    // written and the editor keeps what was typed.
    void refusedFiles_data()
    {
        // Crosses each engine with each way a file can be refused.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("what");
        for (const QString& engine : testEngines())
            for (const char* what : {"empty", "missing", "folder", "too large"})
                QTest::addRow("%s %s", qPrintable(engine), what) << engine << QString::fromLatin1(what);
    }
    void refusedFiles()
    {
        QFETCH(QString, engine);
        QFETCH(QString, what);
        TestSession s(engine);
        addContract(s.db(), 1);
        QString path;
        QString message;
        if (what == QLatin1String("missing")) {
            // A path that was never created.
            path = s.home.file(QStringLiteral("gone.doc"));
            message = QStringLiteral("找不到文件");
        } else if (what == QLatin1String("folder")) {
            // A folder is refused with the same message as a missing file.
            path = s.home.path();
            message = QStringLiteral("找不到文件");
        } else if (what == QLatin1String("too large")) {
            path = s.home.file(QStringLiteral("big.iso"));
            QFile big(path);
            // One byte over AttachmentStore::kMaxBytes; resize makes the file that large.
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(AttachmentStore::kMaxBytes + 1));
            message = QStringLiteral("附件文件不能超过 50.0 MB");
        } else {
            // In the "empty" case path stays empty, so no file has been chosen.
            message = QStringLiteral("请先选择要保存的附件文件！");
        }
        Pane pane(s.db());
        Editor editor(&pane.list);
        editor.open(0);
        editor.line("edtFilePos")->setText(path);
        editor.line("edtFileName")->setText(QStringLiteral("名称"));
        editor.Button1Click();
        // Exactly one message, holding the expected text, and no record written.
        QCOMPARE(s.messages.texts().size(), 1);
        QVERIFY2(s.messages.texts().at(0).contains(message), qPrintable(s.messages.texts().at(0)));
        QCOMPARE(count(s.db()), 0);
        // The typed path and name survive the refusal, and the editor stays in new mode.
        QCOMPARE(editor.line("edtFilePos")->text(), path);
        QCOMPARE(editor.line("edtFileName")->text(), QStringLiteral("名称"));
        QCOMPARE(editor.editMode(), 0);
    }

    // "打开": the source while it is there; otherwise the stored content under temp, in
    // the record's own folder and under a safe name, never another record's file of the
    // same name; a copy that already holds the content is reused; no content, a message.
    void openFile_data()
    {
        // Crosses each engine with each situation that openFile must handle.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("situation");
        for (const QString& engine : testEngines())
            for (const char* situation : {"source present", "source moved", "other record's copy", "copy reused",
                                          "hostile name", "nothing stored"})
                QTest::addRow("%s %s", qPrintable(engine), situation) << engine << QString::fromLatin1(situation);
    }
    void openFile()
    {
        QFETCH(QString, engine);
        QFETCH(QString, situation);
        TestSession s(engine);
        addContract(s.db(), 1);
        // Two different contents of the same size, so only a byte comparison tells them apart.
        const QByteArray mine = binaryContent(1), theirs = binaryContent(2);
        const QString source = writeFile(s.home.file(QStringLiteral("docs/report.doc")), mine);
        QString name = QStringLiteral("report.doc");
        // A name with "..", a backslash and a slash. The copy must still end up in the record's
        // own folder, named report.doc.
        if (situation == QLatin1String("hostile name")) name = QStringLiteral("..\\../report.doc");
        // Another record of the same contract with the same file name but different content.
        const qint64 other = addAttachment(s.db(), 1, QStringLiteral("/elsewhere/report.doc"), QStringLiteral("report.doc"), theirs);
        // In the "nothing stored" case the content is a null byte array.
        const QVariant content = situation == QLatin1String("nothing stored") ? QVariant(QMetaType(QMetaType::QByteArray))
                                                                                : QVariant(mine);
        const qint64 id = addAttachment(s.db(), 1, source, name, content);
        // The other record's copy, and a file of that name straight under temp.
        writeFile(AttachmentStore::copyPath(AppPaths::tempDir(), other, QStringLiteral("report.doc")), theirs);
        writeFile(QDir(AppPaths::tempDir()).filePath(QStringLiteral("report.doc")), theirs);
        // Where this record's copy is to be written.
        const QString copy = AttachmentStore::copyPath(AppPaths::tempDir(), id, name);
        // Every situation except "source present" removes the source, so the open must fall back
        // to the stored content.
        if (situation != QLatin1String("source present")) QVERIFY(QFile::remove(source));
        // In "copy reused" the copy already exists with the right content.
        if (situation == QLatin1String("copy reused")) writeFile(copy, mine);
        // Taken before the open; in "copy reused" a rewrite would change it.
        const QDateTime copyTime = QFileInfo(copy).lastModified();

        Pane pane(s.db());
        // The editor works on the list's current record, so the list is moved to this one first.
        QVERIFY(pane.list.locate(QStringLiteral("F_ID"), id));
        Editor editor(&pane.list);
        editor.open(1);
        // Waits over a second so that a rewrite of the copy would give it a later modification
        // time than copyTime.
        QTest::qWait(situation == QLatin1String("copy reused") ? 1100 : 0);
        Attachments::openFile(editor);

        if (situation == QLatin1String("source present")) {
            // The source is opened where it is, and no copy is made.
            QCOMPARE(s.desk.opened, QStringList{source});
            QVERIFY(!QFileInfo::exists(copy));
        } else if (situation == QLatin1String("nothing stored")) {
            // With no content nothing is opened, and one message says so.
            QCOMPARE(s.desk.opened, QStringList());
            QCOMPARE(s.messages.texts().size(), 1);
            QVERIFY(s.messages.texts().at(0).contains(QStringLiteral("没有保存文件内容")));
        } else {
            QCOMPARE(s.desk.opened, QStringList{copy});
            // The copy lies under temp, in a folder named after this record's id, e.g.
            // temp/<id>/….
            QVERIFY(QFileInfo(copy).absolutePath().startsWith(QDir(AppPaths::tempDir()).filePath(QString::number(id))));
            QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("report.doc"));
            QFile f(copy);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), mine);
            // A copy that already held the content is opened without being written again.
            if (situation == QLatin1String("copy reused")) QCOMPARE(QFileInfo(copy).lastModified(), copyTime);
            QCOMPARE(s.messages.texts(), QStringList());
        }
        // The other record's files are untouched.
        QFile theirsCopy(AttachmentStore::copyPath(AppPaths::tempDir(), other, QStringLiteral("report.doc")));
        QVERIFY(theirsCopy.open(QIODevice::ReadOnly));
        QCOMPARE(theirsCopy.readAll(), theirs);
    }

    // A change updates the describing columns and keeps the stored content unless
    // replacing it is ticked; then the new file's content is written with them. The pane
    // keeps the entry time, the manager stamps it again.
    void changeKeepsContentUnlessReplaced_data() { addEngineRows(); }
    // Covers a change without replacing, a refused replacement, an accepted replacement, and a
    // change from the manager.
    void changeKeepsContentUnlessReplaced()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContract(s.db(), 1);
        const QByteArray first = binaryContent(3), second = binaryContent(4);
        const qint64 id = addAttachment(s.db(), 1, QStringLiteral("/old/a.bin"), QStringLiteral("a.bin"), first);
        const QString next = writeFile(s.home.file(QStringLiteral("b.bin")), second);

        Pane pane(s.db());
        // Moves the pane list to the record the editors below will change.
        QVERIFY(pane.list.locate(QStringLiteral("F_ID"), id));
        {
            Editor editor(&pane.list);
            editor.open(1);
            // In change mode the replace box is shown but not ticked.
            QVERIFY(!editor.replace()->isHidden() && !editor.replace()->isChecked());
            editor.line("edtFilePos")->setText(next);
            editor.line("edtFileName")->setText(QStringLiteral("b.bin"));
            editor.Button1Click();
            // Without the tick the save succeeds and the content is left alone.
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        QCOMPARE(stored(s.db(), QStringLiteral("F_filePos"), id).toString(), next);
        QCOMPARE(stored(s.db(), QStringLiteral("F_fileOLE"), id).toByteArray(), first);
        // The pane keeps the original entry time.
        QCOMPARE(DateText::asText(stored(s.db(), QStringLiteral("F_editDate"), id)), QStringLiteral("2024-05-06 10:00:00"));
        {
            Editor editor(&pane.list);
            editor.open(1);
            editor.replace()->setChecked(true);
            // The file named is removed so that the replacement is refused.
            QFile::remove(next);
            editor.Button1Click();   // the file named is gone: refused, nothing changed
            QCOMPARE(s.messages.texts().size(), 1);
            QCOMPARE(stored(s.db(), QStringLiteral("F_fileOLE"), id).toByteArray(), first);
            // The file is written again and a memo change is made, then the save is retried.
            writeFile(next, second);
            editor.box<QPlainTextEdit>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("新版"));
            editor.Button1Click();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        // With the tick the new content and the memo are written together.
        QCOMPARE(stored(s.db(), QStringLiteral("F_fileOLE"), id).toByteArray(), second);
        QCOMPARE(stored(s.db(), QStringLiteral("F_memo1"), id).toString(), QStringLiteral("新版"));

        // From the manager the entry time is stamped again.
        Manager form;
        form.FormShow();
        // Both dates are unticked before refreshing, so the list is not limited by date and the
        // record can be located.
        form.dtpFromDate->setChecked(false);
        form.dtpToDate->setChecked(false);
        form.RefreshList();
        QCOMPARE(form.QryTable->fieldIndex(QStringLiteral("F_fileOLE")), -1);
        QVERIFY(form.QryTable->locate(QStringLiteral("F_ID"), id));
        // An editor opened from the manager list in Manager place. It takes the contract id from
        // the record itself.
        Editor managed(form.QryTable, RecordEditor::Manager);
        managed.open(1);
        QCOMPARE(managed.CurCltID, 1);
        managed.Button1Click();
        QCOMPARE(managed.result(), int(QDialog::Accepted));
        // Saving from the manager stamps today's date as the entry time, yet keeps the replaced
        // content.
        QVERIFY(DateText::asText(stored(s.db(), QStringLiteral("F_editDate"), id)).startsWith(DateText::of(QDate::currentDate())));
        QCOMPARE(stored(s.db(), QStringLiteral("F_fileOLE"), id).toByteArray(), second);
    }

    // The manager's dates compare the entry time: a from date counts from 00:00:01, a to
    // date up to 23:59:59; the "经 手 人" value list filters the handler.
    void managerEntryTimeFilter_data() { addEngineRows(); }
    void managerEntryTimeFilter()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContract(s.db(), 1);
        const QVariant none(QMetaType(QMetaType::QByteArray));
        // Five entry times around 2024-05-06. Each file name equals its time, so the listed names
        // show which were kept. Only "2024-05-06 00:00:01" ends in "01" and gets handler 王五.
        for (const char* moment : {"2024-05-05 23:59:59", "2024-05-06 00:00:00", "2024-05-06 00:00:01",
                                   "2024-05-06 23:59:59", "2024-05-07 00:00:00"})
            addAttachment(s.db(), 1, QString(), QString::fromLatin1(moment), none, QString::fromLatin1(moment),
                          QString::fromLatin1(moment).endsWith(QLatin1String("01")) ? QStringLiteral("王五") : QStringLiteral("李四"));
        // Registers 王五 under empName in t_code; the handler list below is expected to offer that
        // name.
        s.db().execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values ('empName', ?)"), QStringLiteral("王五")));
        Manager form;
        form.FormShow();
        form.dtpFromDate->setDate(QDate(2024, 5, 6));
        form.dtpToDate->setDate(QDate(2024, 5, 6));
        // From and to 2024-05-06 keep only 00:00:01 and 23:59:59. Midnight itself and the
        // neighbouring days fall outside.
        form.RefreshList();
        QStringList names;
        const int column = form.QryTable->fieldIndex(QStringLiteral("F_fileName"));
        for (int r = 0; r < form.QryTable->rowCount(); ++r) names << form.QryTable->value(r, column).toString();
        QCOMPARE(names, (QStringList{"2024-05-06 00:00:01", "2024-05-06 23:59:59"}));

        // Entry 3 of the list type is the handler list, as the next check confirms.
        form.cbbListType->setCurrentIndex(3);
        form.cbbListTypeChange();
        QCOMPARE(form.cbbListType->currentText(), QStringLiteral("经 手 人"));
        // Selects the row of the handler list whose value is 王五.
        for (int r = 0; r < form.vleList->rowCount(); ++r)
            if (form.vleList->item(r, 1)->text() == QStringLiteral("王五")) form.vleList->setCurrentCell(r, 1);
        form.vleListClick();
        // Filtering by 王五 leaves the single record that has that handler.
        QCOMPARE(form.QryTable->rowCount(), 1);
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_empName")), QStringLiteral("王五"));
    }

    // The stored layout and the template show the manager's real list.
    void layoutAndTemplate()
    {
        // The layout and template are the same for every engine, so SQLite alone suffices.
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), 1);
        // Entered today at 09:00, so the manager's default dates include it.
        addAttachment(s.db(), 1, QStringLiteral("/docs/a.doc"), QStringLiteral("a.doc"), QVariant(QByteArray("x")),
                      DateText::of(QDate::currentDate()) + QStringLiteral(" 09:00:00"));
        // The preview needs the shipped template in the program's report folder.
        QDir().mkpath(AppPaths::reportDir());
        QVERIFY(QFile::copy(QStringLiteral(LUMORA_SOURCE_DIR "/data/Qr/frHTFJman.html"),
                            QDir(AppPaths::reportDir()).filePath(QStringLiteral("frHTFJman.html"))));
        Manager form;
        form.FormShow();
        QCOMPARE(form.QryTable->rowCount(), 1);
        QStringList titles;
        // Column titles from the 12th on are the attachment columns; the first eleven come before
        // them.
        for (const GridColumn& c : form.DBGridEh1->columns()) titles << c.title;
        QCOMPARE(titles.mid(11), (QStringList{"文档位置", "文件名称", "文件类型", "备注", "经手人员", "录入日期"}));
        QString html;
        {
            // Takes the HTML from the preview dialog and closes it as rejected, so printing goes
            // no further.
            DialogScript script([&](QDialog* d) {
                if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) html = preview->html;
                return int(QDialog::Rejected);
            });
            form.tbPrintClick();
        }
        // The report carries its heading, the attachment's path and the contract's code.
        QVERIFY(html.contains(QStringLiteral("合同附件记录统计列表")));
        QVERIFY(html.contains(QStringLiteral("/docs/a.doc")));
        QVERIFY(html.contains(QStringLiteral("HT-1")));
    }
};

// Starts the test with a full QApplication, since it opens windows.
QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
