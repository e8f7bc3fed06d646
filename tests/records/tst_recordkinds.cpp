// Record kinds described by their fields: the statements derived from a field list, and a
// kind that exists only as a description (execution records, as a test fixture) listed by
// the manager and edited from the pane and the manager with its own hooks.
#include "app/PubUnit.h"
#include "app/forms/FieldBoxes.h"
#include "app/forms/FieldDef.h"
#include "app/grid/DBGridEh.h"
#include "contracts/uDlgContractXz.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "records/ContractBlock.h"
#include "records/ExecutionKind.h"
#include "records/ReceiptKind.h"
#include "records/RecordEditor.h"
#include "records/RecordKinds.h"
#include "records/RecordManager.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A fixed entry moment that no current time can match, so a test can tell whether a save rewrote
// F_editDate or left the stored value in place.
const QString kOldMoment = QStringLiteral("2020-01-02 03:04:05");

// Execution records as a kind would describe them: a combo of a code list, an entry
// time written once, a check of its own and a button of its own.
RecordKind executionKind()
{
    RecordKind k;
    // The kind sits on detail pane 2; panesOfTheKinds checks that this pane number maps to
    // t_ZXrec. The delete ending is the tail of the delete question, which the manager test
    // expects right after the record's date text.
    k.pane.pane = 2;
    k.pane.table = QStringLiteral("t_ZXrec");
    k.pane.deleteEnding = QStringLiteral("日的合同执行情况记录吗？");
    // The picker kind is what the contract picker reports as its caller kind;
    // managerEditorOfADescribedKind expects 2 from it.
    k.pickerKind = 2;
    k.alias = QStringLiteral("zx");
    // The contract's salesperson is listed as c_empName so that it does not collide with the
    // record's own F_empName; the manager test reads the two columns separately and gets different
    // people.
    k.contractFields = RecordKind::standardContractFields(QStringLiteral("c_empName"));
    // The field order is the column order of the generated statements. F_empName starts with the
    // session operator. F_editDate is shown only, starts at now, takes the save moment and is
    // written on insert alone, so a change keeps it. F_Memo1 is typed(), so it is stored untrimmed
    // while ZXmem is trimmed. Where a field has two labels, the pane editor shows the first and
    // the manager editor the second.
    k.fields = {
        FieldDef(QStringLiteral("F_ZXdate"), QStringLiteral("执行日期"), 86)
            .edit(FieldBox::Date, QStringLiteral("dtpZXdate"), QStringLiteral("执行时间：")),
        FieldDef(QStringLiteral("F_ZXmem"), QStringLiteral("执行情况"), 160)
            .edit(FieldBox::Memo, QStringLiteral("ZXmem"), QStringLiteral("执行情况：")),
        FieldDef(QStringLiteral("F_JD"), QStringLiteral("执行进度"), 80)
            .edit(FieldBox::Text, QStringLiteral("edtJD"), QStringLiteral("执行进度：")),
        FieldDef(QStringLiteral("F_empName"), QStringLiteral("经手人"), 64)
            .edit(FieldBox::CodeList, QStringLiteral("cbbEmpName"), QStringLiteral("业务人员："), QStringLiteral("经手人员："))
            .codes(QStringLiteral("empname")).starts(FieldStart::Operator),
        FieldDef(QStringLiteral("F_editDate"), QStringLiteral("录入日期"), 120)
            .edit(FieldBox::Shown, QStringLiteral("edtEditDate"), QStringLiteral("登记日期："), QStringLiteral("录入日期："))
            .starts(FieldStart::Now).from(FieldSource::SaveMoment).writtenOn(WriteOnInsert),
        FieldDef(QStringLiteral("F_Memo1"), QStringLiteral("备注"), 120)
            .edit(FieldBox::Memo, QStringLiteral("Memo1"), QStringLiteral("备    注：")).typed(),
    };
    // The record date column; the delete question and the date column of the list use it.
    k.dateColumn = QStringLiteral("F_ZXdate");
    k.managerName = QStringLiteral("frmHTZXman");
    k.caption = QStringLiteral("合同执行情况管理");
    // Each search entry pairs a list label with a column qualified by the alias zx, because the
    // list query joins the contract.
    k.searchFields = {{QStringLiteral("执行进度"), QStringLiteral("zx.F_JD")}};
    // The manager's value list is filled from the code type empName. Picking a value there filters
    // the records by zx.F_empName, which is why choosing a name with no records empties the list.
    k.valueKinds = {{QStringLiteral("经手人员"), QStringLiteral("经手人员"), QStringLiteral("empName"), {}, false,
                     QStringLiteral("zx.F_empName")}};
    k.deleteDateField = QStringLiteral("F_ZXdate");
    // The pane editor and the manager editor differ in object name and size. Only the manager
    // editor gives the record group a title; the pane editor's title is left empty.
    k.paneEditor = {QStringLiteral("frmHTZXedit"), QStringLiteral("合同执行情况 - 新增"),
                    QStringLiteral("合同执行情况 - 修改"), false, QSize(700, 420), {}};
    k.managerEditor = {QStringLiteral("frmHTZXedit1"), QStringLiteral("合同执行情况 - 新增"),
                       QStringLiteral("合同执行情况 - 修改"), false, QSize(720, 520), QStringLiteral("  合同执行情况  ")};
    // The editor hook runs on each editor built for the kind and adds a button to the record area.
    // The pane test finds that button by its object name.
    k.hooks.editor = [](RecordEditor& editor) {
        auto* own = new QPushButton(QStringLiteral("附加"), &editor);
        own->setObjectName(QStringLiteral("btnKindOwn"));
        editor.recordArea()->addWidget(own);
    };
    // The check hook runs before anything is written. A progress box that is blank after trimming
    // shows a message and returns false, so the save stops and the row count stays unchanged.
    k.hooks.check = [](RecordEditor& editor) {
        if (!editor.box<QLineEdit>(QStringLiteral("edtJD"))->text().trimmed().isEmpty()) return true;
        ShowMess(QStringLiteral("执行进度不能为空！"), MessInfo);
        return false;
    };
    return k;
}

const RecordKind& execution()
{
    // A function-local static builds the kind on first use only. The manager and editors then all
    // get the same object, and panesOfTheKinds compares kinds by address.
    static const RecordKind k = executionKind();
    return k;
}

// Seeds two contracts with cltID 1 and 2, and one execution record for contract 1 dated today with
// the old entry moment. It also adds two empName code values, only one of which has a record.
void seed(Database& db)
{
    for (const auto& [id, code, emp] : {std::tuple{1, "HT-1", "张伟"}, std::tuple{2, "HT-2", "王芳"}})
        db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_empName, F_date, "
                                             "F_beginDate, F_endDate) values (?,?,?,?,?,?,?)"),
                              id, QString::fromUtf8(code), QStringLiteral("合同") + QString::number(id),
                              QString::fromUtf8(emp), QStringLiteral("2024-03-01"), DateText::kUnsetDate,
                              DateText::kUnsetDate));
    // The record is dated today, so the delete question built from the date column reads today's
    // date text.
    db.execute(SqlBuilder(QStringLiteral("insert into t_ZXrec (F_cltID, F_ZXdate, F_ZXmem, F_JD, F_empName, "
                                         "F_editDate, F_Memo1) values (?,?,?,?,?,?,?)"),
                          1, DateText::of(QDate::currentDate()), QStringLiteral("开工"), QStringLiteral("10%"),
                          QStringLiteral("李四"), kOldMoment, QStringLiteral("m")));
    for (const char* name : {"李四", "赵六"})
        db.execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), QStringLiteral("empName"),
                              QString::fromUtf8(name)));
}

// Reads one t_ZXrec column of the row with this F_ID as text via DateText::asText, so that numbers
// and dates compare as strings; for example, F_cltID reads "1".
QString stored(Database& db, const QString& column, qint64 id)
{
    return DateText::asText(
        db.scalar(SqlBuilder(QStringLiteral("select ") + column + QStringLiteral(" from t_ZXrec where F_ID = ?"), id)));
}

}  // namespace

// Drives the kind-based record code through real forms against each test engine, with messages and
// dialogs scripted by TestSession.
class TestRecordKinds : public QObject {
    Q_OBJECT
private slots:
    // Insert and update statements name each written column once, in field order, and
    // carry every value bound; the list names renamed columns by their list name.
    void statementsFromFields()
    {
        // The value holds a quote, so the expected SQL shows that values are bound as placeholders
        // rather than written into the text.
        const QList<ColumnValue> values{{QStringLiteral("F_a"), QStringLiteral("x'y")}, {QStringLiteral("F_b"), 2.5}};
        const SqlBuilder insert = FieldDefs::insertStatement(QStringLiteral("t_X"), values);
        QCOMPARE(insert.sql(), QStringLiteral("Insert into t_X(F_a,F_b) Values(?,?)"));
        QCOMPARE(insert.values(), (QVariantList{QStringLiteral("x'y"), 2.5}));
        // The update binds the record id after all field values, as a qint64, to match the
        // trailing F_ID placeholder.
        const SqlBuilder update = FieldDefs::updateStatement(QStringLiteral("t_X"), values, 7);
        QCOMPARE(update.sql(), QStringLiteral("Update t_X Set F_a = ?,F_b = ? Where F_ID = ?"));
        QCOMPARE(update.values(), (QVariantList{QStringLiteral("x'y"), 2.5, qint64(7)}));

        // F_date carries a list name, so the select list aliases it. F_ID is hidden: it is still
        // selected, but gridColumns skips it, which leaves one grid column named by the list name
        // c_date.
        const QList<FieldDef> fields{FieldDef(QStringLiteral("F_date"), QStringLiteral("签订"), 80).as(QStringLiteral("c_date")),
                                      FieldDef(QStringLiteral("F_ID"), QString(), 0).hidden()};
        QCOMPARE(FieldDefs::selectList(QStringLiteral("c"), fields), QStringLiteral("c.F_date as c_date,c.F_ID"));
        const QList<GridColumn> columns = FieldDefs::gridColumns(fields);
        QCOMPARE(columns.size(), 1);
        QCOMPARE(columns.first().fieldName, QStringLiteral("c_date"));
    }

    // The detail panes in page order, a kind's own pane where it has one; their grids and
    // stored layouts keep their historic numbers; a pane without a kind opens no editor.
    void panesOfTheKinds()
    {
        QStringList tables, grids, layouts;
        for (const PaneSpec& pane : RecordKinds::panes()) {
            // Looking each pane up again by its number must return the same object that panes()
            // yields.
            QCOMPARE(RecordKinds::pane(pane.pane), &pane);
            tables << pane.table;
            // The pictures pane has no grid, so it adds an empty entry to keep the list aligned
            // with the page order.
            grids << (pane.pictures ? QString() : pane.gridObjectName());
            layouts << pane.layoutName();
        }
        QCOMPARE(tables, (QStringList{"t_SKrec", "t_ZXrec", "t_TXrec", "t_BGrec", "t_TPrec", "t_FJrec"}));
        QCOMPARE(grids, (QStringList{"DBGridEh2", "DBGridEh3", "DBGridEh4", "DBGridEh5", "", "DBGridEh6"}));
        QCOMPARE(layouts, (QStringList{"detail2", "detail3", "detail4", "detail5", "", "detail6"}));
        QCOMPARE(RecordKinds::ofPane(1), &Receipts::kind());
        // Pane numbers run 1 to 6; numbers outside that range give null.
        QVERIFY(!RecordKinds::pane(0) && !RecordKinds::pane(7));
        QCOMPARE(RecordKinds::ofPane(2), &Execution::kind());
        // Pane 5 has no kind, so EditPaneRecord returns false before it opens an editor.
        QVERIFY(!EditPaneRecord(5, 0, nullptr, 1, QString()));
    }

    // The manager of a described kind lists its records with their contract, the
    // contract's salesperson under its own name, and asks about the kind's date.
    void managerOfADescribedKind_data() { addEngineRows(); }
    void managerOfADescribedKind()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        RecordManager form(execution());
        form.FormShow();
        QCOMPARE(form.objectName(), QStringLiteral("frmHTZXman"));
        QCOMPARE(form.DBGridEh1->columns(), execution().columns());
        // Only contract 1 has a record, so the unfiltered list holds one row.
        QCOMPARE(form.QryTable->rowCount(), 1);
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("c_empName")), QStringLiteral("张伟"));
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_empName")), QStringLiteral("李四"));
        // Selects the value-list row whose second column holds the value. Changing the current
        // cell is what applies the filter.
        auto choose = [&form](const QString& value) {
            for (int r = 0; r < form.vleList->rowCount(); ++r)
                if (form.vleList->item(r, 1)->text() == value) form.vleList->setCurrentCell(r, 1);
        };
        choose(QStringLiteral("赵六"));   // handled nothing
        QCOMPARE(form.QryTable->rowCount(), 0);
        choose(QStringLiteral("李四"));
        QCOMPARE(form.QryTable->rowCount(), 1);
        // Scripts the reply to the coming question so that tbDelClick does not wait. The test
        // checks only the question's text.
        s.messages.answer(2);
        form.tbDelClick();
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("真的要删除当前") + DateText::of(QDate::currentDate()) +
                                                 QStringLiteral("日的合同执行情况记录吗？")});
    }

    // From the pane: the kind's boxes with their labels and starting values, its own
    // button, its check before anything is written, values trimmed or as typed, the
    // entry time written once and kept by a change.
    void paneEditorOfADescribedKind_data() { addEngineRows(); }
    void paneEditorOfADescribedKind()
    {
        QFETCH(QString, engine);
        // The session operator given here is the value the handler box starts with.
        TestSession s(engine, QStringLiteral("操作员"));
        seed(s.db());
        RecordSet pane(&s.db());
        // The list the pane shows for contract 1; the editor writes through it and positions it
        // after a save.
        pane.open(SqlBuilder(QStringLiteral("select * from t_ZXrec where F_cltID = ?"), 1));
        RecordEditor editor(execution(), RecordEditor::Pane, &pane);
        editor.setContract(1, QStringLiteral("  合同编号:HT-1"));
        // The mode must be set before the fields are loaded; 0 opens a new record, and the window
        // title follows the mode.
        editor.SetEditMode(0);
        editor.LoadRecordFields(0);
        QCOMPARE(editor.objectName(), QStringLiteral("frmHTZXedit"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("合同执行情况 - 新增"));
        QVERIFY(editor.findChild<QPushButton*>(QStringLiteral("btnKindOwn")));
        QVERIFY(editor.Memo2->toPlainText().contains(QStringLiteral("HT-1")));
        auto* handler = editor.box<QComboBox>(QStringLiteral("cbbEmpName"));
        auto* entered = editor.box<QLineEdit>(QStringLiteral("edtEditDate"));
        QCOMPARE(handler->currentText(), QStringLiteral("操作员"));
        QCOMPARE(handler->accessibleName(), QStringLiteral("业务人员"));
        QVERIFY(entered->text().startsWith(DateText::of(QDate::currentDate())));
        QVERIFY(entered->isReadOnly());
        // The handler box offers the code list when it gets the focus, keeping the text.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(handler, &focus);
        QVERIFY(handler->findText(QStringLiteral("赵六")) >= 0);
        QCOMPARE(handler->currentText(), QStringLiteral("操作员"));

        editor.box<QPlainTextEdit>(QStringLiteral("ZXmem"))->setPlainText(QStringLiteral("  浇筑  "));
        editor.box<QPlainTextEdit>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral(" 原样 "));
        // The progress box is still empty, so the check hook refuses the save and the single
        // seeded row remains.
        editor.Button1Click();
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("执行进度不能为空！")});
        QCOMPARE(s.db().scalar(QStringLiteral("select count(*) from t_ZXrec")).toInt(), 1);

        editor.box<QLineEdit>(QStringLiteral("edtJD"))->setText(QStringLiteral(" 50% "));
        editor.Button1Click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // After the save the pane list stands on the new row, so its F_ID is the inserted id.
        const qint64 id = pane.field(QStringLiteral("F_ID")).toLongLong();
        QCOMPARE(stored(s.db(), QStringLiteral("F_cltID"), id), QStringLiteral("1"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_JD"), id), QStringLiteral("50%"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_ZXmem"), id), QStringLiteral("浇筑"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_Memo1"), id), QStringLiteral(" 原样 "));
        QCOMPARE(stored(s.db(), QStringLiteral("F_empName"), id), QStringLiteral("操作员"));
        QVERIFY(stored(s.db(), QStringLiteral("F_editDate"), id).startsWith(DateText::of(QDate::currentDate())));

        // A change writes the boxes but not the entry time.
        s.db().execute(SqlBuilder(QStringLiteral("update t_ZXrec set F_editDate = ? where F_ID = ?"), kOldMoment, id));
        // The list is requeried and relocated so the change editor loads this row with the moment
        // just set.
        pane.requery();
        QVERIFY(pane.locate(QStringLiteral("F_ID"), id));
        RecordEditor change(execution(), RecordEditor::Pane, &pane);
        change.setContract(1, QString());
        change.SetEditMode(1);
        change.LoadRecordFields(1);
        // In change mode the shown entry box loads the stored moment instead of starting at now.
        QCOMPARE(change.box<QLineEdit>(QStringLiteral("edtEditDate"))->text(), kOldMoment);
        change.box<QLineEdit>(QStringLiteral("edtJD"))->setText(QStringLiteral("80%"));
        change.Button1Click();
        QCOMPARE(stored(s.db(), QStringLiteral("F_JD"), id), QStringLiteral("80%"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_editDate"), id), kOldMoment);
    }

    // From the manager: the other labels, the contract block with the kind's picker
    // kind, and a change that moves the record to the contract picked.
    void managerEditorOfADescribedKind_data() { addEngineRows(); }
    void managerEditorOfADescribedKind()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        RecordManager form(execution());
        form.FormShow();
        // The manager's current row is the only seeded record, which tbEditClick will open.
        const qint64 id = form.QryTable->field(QStringLiteral("F_ID")).toLongLong();
        int pickerKind = 0;
        // Answers each modal dialog in turn. The contract picker, opened from inside the editor,
        // chooses contract 2 and returns its result. Any other dialog is the manager editor, which
        // checks its labels, opens the picker and saves.
        DialogScript script([&](QDialog* d) {
            if (auto* picker = qobject_cast<TDlgContractXz*>(d)) {
                pickerKind = picker->callerKind();
                picker->QryTable->locate(QStringLiteral("F_cltID"), 2);
                picker->BitBtn1Click();
                return picker->result();
            }
            auto* editor = qobject_cast<RecordEditor*>(d);
            // QCOMPARE returns from the function it is in, and the outer lambda must return an
            // int, so the checks sit in a void lambda called at once.
            [&] {
                QCOMPARE(editor->objectName(), QStringLiteral("frmHTZXedit1"));
                QCOMPARE(editor->gbRecord->title(), QStringLiteral("  合同执行情况  "));
                QCOMPARE(editor->box<QComboBox>(QStringLiteral("cbbEmpName"))->accessibleName(), QStringLiteral("经手人员"));
                QCOMPARE(editor->gbContract->edtEmpName->text(), QStringLiteral("张伟"));
                QCOMPARE(editor->box<QComboBox>(QStringLiteral("cbbEmpName"))->currentText(), QStringLiteral("李四"));
            }();
            // Opens the picker as a nested modal dialog; the branch above handles it.
            editor->cbeHTcodeButtonClick();
            editor->Button1Click();
            return editor->result();
        });
        form.tbEditClick();
        QCOMPARE(pickerKind, 2);
        QCOMPARE(stored(s.db(), QStringLiteral("F_cltID"), id), QStringLiteral("2"));
        // A change from the manager also leaves the entry time written on insert untouched.
        QCOMPARE(stored(s.db(), QStringLiteral("F_editDate"), id), kOldMoment);
        // After the save the manager re-reads its list, which now shows the contract picked.
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_code")), QStringLiteral("HT-2"));
        QVERIFY(s.messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestRecordKinds)
#include "tst_recordkinds.moc"
