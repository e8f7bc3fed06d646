// Execution records: the manager's default list, its search fields and the handler's
// value list, the delete question, the shipped layout and report, and both editors'
// stamping of the entry time and the handler.
#include "app/AppPaths.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayoutStore.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/report/uFrmReportPreview.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "records/ContractBlock.h"
#include "records/ExecutionKind.h"
#include "records/RecordEditor.h"
#include "records/RecordKinds.h"
#include "records/RecordManager.h"
#include "tests/records/PrintedReport.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Every seeded date is relative to the day the test runs, so the manager's default window from the
// first of the month up to today always picks the same records.
const QDate kToday = QDate::currentDate();
// The first of the current month; seed puts one record the day before it, just outside the default
// window.
const QDate kMonthStart(kToday.year(), kToday.month(), 1);
// An entry time far in the past, written into every seeded record's F_editDate, so a test can tell
// a save that stamps the current time from one that keeps the stored time.
const QString kOldMoment = QStringLiteral("2020-01-02 03:04:05");

// Only the contract id, code and salesperson vary; the name is "合同" plus the code, and the begin
// and end dates are left unset.
void addContract(Database& db, int cltId, const QString& code, const QString& emp)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_empName, F_date, F_beginDate, "
                                         "F_endDate, F_status, F_dept) values (?,?,?,?,?,?,?,?,?)"),
                          cltId, code, QStringLiteral("合同") + code, emp, QStringLiteral("2024-03-01"),
                          DateText::kUnsetDate, DateText::kUnsetDate, QStringLiteral("执行中"), QStringLiteral("工程部")));
}

// The gzl text marks the record in three columns: F_GZL holds it as is, F_ZXmem gets "施工" in front
// and F_Memo1 gets "备注" in front, so each search field can be hit by a text only that column
// holds. Returns the new row's id from db.insert.
qint64 addRecord(Database& db, int cltId, const QDate& date, const QString& gzl, const QString& handler)
{
    return db.insert(SqlBuilder(QStringLiteral("insert into t_ZXrec (F_cltID, F_ZXdate, F_ZXmem, F_GZL, F_JD, F_empName, "
                                               "F_editDate, F_Memo1) values (?,?,?,?,?,?,?,?)"),
                                cltId, DateText::of(date), QStringLiteral("施工") + gzl, gzl, QStringLiteral("50%"),
                                handler, kOldMoment, QStringLiteral("备注") + gzl));
}

// Contract 1 of 张伟, contract 2 of 王芳; records of last month, this month (one handled
// by the other contract's salesperson) and tomorrow.
void seed(Database& db)
{
    addContract(db, 1, QStringLiteral("HT-1"), QStringLiteral("张伟"));
    addContract(db, 2, QStringLiteral("HT-2"), QStringLiteral("王芳"));
    addRecord(db, 1, kMonthStart.addDays(-1), QStringLiteral("上月"), QStringLiteral("张伟"));
    // This record of contract 1 is handled by 王芳, who is the salesperson of contract 2, so the
    // handler and salesperson filters must give different lists.
    addRecord(db, 1, kMonthStart, QStringLiteral("挖方100方"), QStringLiteral("王芳"));
    addRecord(db, 2, kToday, QStringLiteral("浇筑3层"), QStringLiteral("李四"));
    // Tomorrow's record lies after the default window's end, and is also kept out of the printed
    // report.
    addRecord(db, 2, kToday.addDays(1), QStringLiteral("明天"), QStringLiteral("李四"));
    // The three names become empName codes, which is what the pane editor's handler box lists when
    // it gets focus.
    for (const char* name : {"张伟", "王芳", "李四"})
        db.execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), QStringLiteral("empName"),
                              QString::fromUtf8(name)));
}

// Reads one field across all rows in row order, each through DateText::asText, so dates, numbers
// and texts all compare as strings.
QStringList column(const RecordSet& rs, const QString& field)
{
    QStringList out;
    const int c = rs.fieldIndex(field);
    for (int r = 0; r < rs.rowCount(); ++r) out << DateText::asText(rs.value(r, c));
    return out;
}

// Reads the stored value straight from the table rather than from any form's RecordSet, so it
// shows what the save actually committed. The column name is joined into the SQL and only the id
// is bound, so callers pass fixed column names.
QString stored(Database& db, const QString& column, qint64 id)
{
    return DateText::asText(
        db.scalar(SqlBuilder(QStringLiteral("select ") + column + QStringLiteral(" from t_ZXrec where F_ID = ?"), id)));
}

// Sets the value-list kind, rebuilds the list, selects the row whose second column equals value,
// then fires the click handler as a mouse click would. With no matching row the current cell stays
// where it was and the click still fires.
void chooseValue(RecordManager& form, int kind, const QString& value)
{
    form.cbbListType->setCurrentIndex(kind);
    form.cbbListTypeChange();
    for (int r = 0; r < form.vleList->rowCount(); ++r)
        if (form.vleList->item(r, 1)->text() == value) form.vleList->setCurrentCell(r, 1);
    form.vleListClick();
}

// Empties the box first, then sends a synthetic focus-in event, so the result tells whether
// focusing loads a list, not whether the box held items before.
bool offersList(QComboBox* box)
{
    box->clear();
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(box, &focus);
    return box->count() > 0;
}

}  // namespace

// Each slot starts its own TestSession and seeds it, so no slot depends on another's data; the
// _data slots that call addEngineRows run their test once per database engine.
class TestExecution : public QObject {
    Q_OBJECT
private slots:
    // The manager opens on this month up to today, by execution date, with the shipped
    // layout; the delete question names the execution date.
    void managerDefaultList_data() { addEngineRows(); }
    void managerDefaultList()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        // The kind object supplies the manager's titles, columns and queries for execution
        // records.
        RecordManager form(Execution::kind());
        // FormShow ticks both dates, sets them to the first of the month and today, and loads the
        // list.
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("合同执行情况管理"));
        QCOMPARE(form.objectName(), QStringLiteral("frmHTZXman"));
        // Only the month-start and today records fall in the window, in date order; last month's
        // and tomorrow's are left out.
        QCOMPARE(column(*form.QryTable, QStringLiteral("F_GZL")), (QStringList{"挖方100方", "浇筑3层"}));
        // c_empName is the contract's salesperson, not the record's handler: 挖方100方 belongs to
        // contract 1 of 张伟 although 王芳 handled it.
        QCOMPARE(column(*form.QryTable, QStringLiteral("c_empName")), (QStringList{"张伟", "王芳"}));
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数：2"));
        QStringList shipped, designed;
        // The layout shipped under the name "HTZXman" must list the same fields in the same order
        // as the kind's designed columns.
        for (const GridColumn& c : GridLayoutStore::read(s.db(), QStringLiteral("HTZXman"))) shipped << c.fieldName;
        for (const GridColumn& c : Execution::kind().columns()) designed << c.fieldName;
        QCOMPARE(shipped, designed);

        // The last row is today's record, so the delete question must name today's date.
        form.tbLastClick();
        // Answer 2 is queued before the delete so the question is declined when it is shown.
        s.messages.answer(2);
        form.tbDelClick();
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("真的要删除当前") + DateText::of(kToday) +
                                                 QStringLiteral("日的合同执行情况记录吗？")});
        // All four seeded records remain after the declined delete.
        QCOMPARE(s.db().scalar(QStringLiteral("select count(*) from t_ZXrec")).toInt(), 4);
    }

    // Each search field searches its own column; "经手人员" filters on the record's
    // handler, not on the contract's salesperson.
    void managerFilters_data()
    {
        QTest::addColumn<QString>("engine");
        // The field column is an index into ComboBox1, the search field; -1 leaves the field
        // unselected, so the typed text searches nothing.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        // valueKind is the index of the value-list kind and value the entry chosen in it; an empty
        // value chooses nothing.
        QTest::addColumn<int>("valueKind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("listed");
        for (const QString& e : testEngines()) {
            const QByteArray p = e.toLatin1() + ": ";
            // With both dates unticked the contract search finds both records of HT-2, tomorrow's
            // included.
            QTest::newRow(p + "contract number") << e << 0 << "HT-2" << 0 << QString() << QStringList{"浇筑3层", "明天"};
            QTest::newRow(p + "work done") << e << 2 << "100" << 0 << QString() << QStringList{"挖方100方"};
            // "施工浇" occurs only in F_ZXmem, so field 3 must search the content column rather than
            // F_GZL.
            QTest::newRow(p + "what was done") << e << 3 << "施工浇" << 0 << QString() << QStringList{"浇筑3层"};
            // An empty text on the progress field is no search: all four records are listed.
            QTest::newRow(p + "progress, empty text") << e << 4 << "" << 0 << QString()
                                                      << QStringList{"上月", "挖方100方", "浇筑3层", "明天"};
            QTest::newRow(p + "remarks") << e << 5 << "备注明" << 0 << QString() << QStringList{"明天"};
            // Value kind 3 filters on the record's handler: 王芳 handled only 挖方100方.
            QTest::newRow(p + "handler") << e << -1 << "" << 3 << "王芳" << QStringList{"挖方100方"};
            // Value kind 1 filters on the contract's salesperson: 王芳 sells contract 2, whose two
            // records are listed.
            QTest::newRow(p + "salesperson") << e << -1 << "" << 1 << "王芳" << QStringList{"浇筑3层", "明天"};
        }
    }
    void managerFilters()
    {
        QFETCH(QString, engine);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, valueKind);
        QFETCH(QString, value);
        QFETCH(QStringList, listed);
        TestSession s(engine);
        seed(s.db());
        RecordManager form(Execution::kind());
        form.FormShow();
        // Six search fields, the third labelled as shipped.
        QCOMPARE(form.ComboBox1->count(), 6);
        QCOMPARE(form.ComboBox1->itemText(2), QStringLiteral("执和工作量"));
        // Unticking both dates removes the date window, so every record can be reached by the
        // filters.
        form.dtpFromDate->setChecked(false);
        form.dtpToDate->setChecked(false);
        form.ComboBox1->setCurrentIndex(field);
        form.Edit1->setText(text);
        if (!value.isEmpty()) chooseValue(form, valueKind, value);
        // RefreshList runs the search at once instead of waiting for typing to pause.
        form.RefreshList();
        QCOMPARE(column(*form.QryTable, QStringLiteral("F_GZL")), listed);
        // Only the handler rows check the value list's header, which must read "经手人员".
        if (valueKind == 3)
            QCOMPARE(form.vleList->horizontalHeaderItem(1)->text(), QStringLiteral("经手人员"));
    }

    // From the pane: "连续新增" ticked, the handler list offered, the entry time of the
    // save (never the box's), texts trimmed; a change keeps the entry time.
    void paneEditorStamps_data() { addEngineRows(); }
    void paneEditorStamps()
    {
        QFETCH(QString, engine);
        // The session's operator is "操作员", which the handler box must show again after a save.
        TestSession s(engine, QStringLiteral("操作员"));
        seed(s.db());
        RecordSet pane(&s.db());
        // The pane holds contract 1's records by execution date, as the main window's pane would.
        pane.open(SqlBuilder(QStringLiteral("select * from t_ZXrec where F_cltID = ? order by F_ZXdate"), 1));
        RecordEditor editor(Execution::kind(), RecordEditor::Pane, &pane);
        // The contract id comes from the pane; an empty summary is enough for these checks.
        editor.setContract(1, QString());
        editor.SetEditMode(0);
        editor.LoadRecordFields(0);
        QCOMPARE(editor.objectName(), QStringLiteral("frmHTZXedit"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("合同执行情况 - 新增"));
        // In the pane editor "连续新增" starts ticked.
        QVERIFY(editor.CheckBox1->isChecked());
        auto* handler = editor.box<QComboBox>(QStringLiteral("cbbEmpName"));
        // The pane editor names its handler box "业务人员"; the manager editor names it "经手人员".
        QCOMPARE(handler->accessibleName(), QStringLiteral("业务人员"));
        // The seeded empName codes fill the list when the box gets focus.
        QVERIFY(offersList(handler));
        // Padded on both sides to check that the save trims the handler.
        handler->setEditText(QStringLiteral("  李四 "));
        editor.box<QLineEdit>(QStringLiteral("edtGZL"))->setText(QStringLiteral(" 新 "));
        // The old moment typed into the entry-time box must be ignored: the save stamps the
        // current time.
        editor.box<QLineEdit>(QStringLiteral("edtEditDate"))->setText(kOldMoment);
        editor.Button1Click();
        // With continued entry ticked the dialog stays open, so its result is still 0.
        QCOMPARE(editor.result(), 0);   // open for the next record
        // After the save the pane's current row is the new record, whose id the checks below read.
        const qint64 id = pane.field(QStringLiteral("F_ID")).toLongLong();
        QCOMPARE(stored(s.db(), QStringLiteral("F_GZL"), id), QStringLiteral("新"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_empName"), id), QStringLiteral("李四"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_cltID"), id), QStringLiteral("1"));
        // Only the date part is compared, since the time part of the stamp varies.
        QVERIFY(stored(s.db(), QStringLiteral("F_editDate"), id).startsWith(DateText::of(kToday)));
        // For the next record the handler box goes back to the session operator.
        QCOMPARE(handler->currentText(), QStringLiteral("操作员"));

        // The entry time is set back to the old moment in the database so the change below can
        // show that it is kept.
        s.db().execute(SqlBuilder(QStringLiteral("update t_ZXrec set F_editDate = ? where F_ID = ?"), kOldMoment, id));
        // The pane is requeried so it sees the reset entry time, then positioned on the record
        // again.
        pane.requery();
        QVERIFY(pane.locate(QStringLiteral("F_ID"), id));
        RecordEditor change(Execution::kind(), RecordEditor::Pane, &pane);
        change.SetEditMode(1);
        change.LoadRecordFields(1);
        // In change mode the entry-time box shows the stored value.
        QCOMPARE(change.box<QLineEdit>(QStringLiteral("edtEditDate"))->text(), kOldMoment);
        change.box<QDateEdit>(QStringLiteral("dtpZXdate"))->setDate(QDate(2025, 6, 30));
        change.Button1Click();
        QCOMPARE(change.result(), int(QDialog::Accepted));
        // The date is stored as yyyy-MM-dd text.
        QCOMPARE(stored(s.db(), QStringLiteral("F_ZXdate"), id), QStringLiteral("2025-06-30"));
        // A change keeps the entry time that was stored.
        QCOMPARE(stored(s.db(), QStringLiteral("F_editDate"), id), kOldMoment);
    }

    // From the manager: "连续新增" unticked, the handler box offers no list and takes any
    // name trimmed, a change keeps the entry time and may move the record.
    void managerEditorStamps_data() { addEngineRows(); }
    void managerEditorStamps()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        RecordManager form(Execution::kind());
        form.FormShow();
        // 挖方100方 has handler 王芳 on contract 1, whose salesperson is 张伟, so the editor must show
        // both names apart.
        QVERIFY(form.QryTable->locate(QStringLiteral("F_GZL"), QStringLiteral("挖方100方")));
        const qint64 id = form.QryTable->field(QStringLiteral("F_ID")).toLongLong();
        // The script runs when tbEditClick opens the editor dialog; the int it returns becomes the
        // dialog's result.
        DialogScript script([&](QDialog* d) {
            auto* editor = qobject_cast<RecordEditor*>(d);
            auto* handler = editor->box<QComboBox>(QStringLiteral("cbbEmpName"));
            // The checks sit in a void lambda because QCOMPARE returns from its function on
            // failure, which the int-returning callback cannot do.
            [&] {
                // The manager's editor carries a different object name from the pane's
                // frmHTZXedit.
                QCOMPARE(editor->objectName(), QStringLiteral("frmHTZXedit1"));
                QCOMPARE(editor->gbRecord->title(), QStringLiteral("  合同执行情况  "));
                QCOMPARE(handler->accessibleName(), QStringLiteral("经手人员"));
                QCOMPARE(handler->currentText(), QStringLiteral("王芳"));
                QCOMPARE(editor->gbContract->edtEmpName->text(), QStringLiteral("张伟"));
                // Unlike the pane's, this handler box loads no list on focus.
                QVERIFY(!offersList(handler));
            }();
            // A name not among the codes, padded on both sides; inner spaces must survive the
            // trim.
            handler->setEditText(QStringLiteral(" 外聘 甲 "));
            editor->Button1Click();
            // Returning the editor's result makes the dialog close with the result the save
            // produced.
            return editor->result();
        });
        form.tbEditClick();
        QCOMPARE(stored(s.db(), QStringLiteral("F_empName"), id), QStringLiteral("外聘 甲"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_editDate"), id), kOldMoment);
        // The change asks and reports nothing.
        QVERIFY(s.messages.shown().isEmpty());

        // A new-mode editor over the manager's list, opened directly without the dialog script.
        RecordEditor fresh(Execution::kind(), RecordEditor::Manager, form.QryTable);
        fresh.SetEditMode(0);
        fresh.LoadRecordFields(0);
        QVERIFY(!fresh.CheckBox1->isChecked());
        // A new record from the manager has no contract until one is picked, shown as -1.
        QCOMPARE(fresh.CurCltID, -1);
    }

    // 打印 renders the shipped template over the list.
    void printsTheShippedReport()
    {
        // The report is checked on the sqlite engine only.
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        RecordManager form(Execution::kind());
        form.FormShow();
        // printedReport returns the HTML the print action renders from the shipped template.
        const QString html = printedReport(form);
        QVERIFY(html.contains(QStringLiteral("合同执行情况统计列表")));
        QVERIFY(html.contains(QStringLiteral("挖方100方")) && html.contains(QStringLiteral("浇筑3层")));
        // Tomorrow's record is outside the default window, so the report must not hold it.
        QVERIFY(!html.contains(QStringLiteral("明天")));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in turn.
QTEST_MAIN(TestExecution)
#include "tst_execution.moc"
