// Change records: the item table, the manager's list and value lists, the entry pages
// (value before read by the contract's key, values stored and loaded per page), the
// checks before saving, the contract written in the save's transaction, and the
// approval withdrawn by a change.
#include "app/AppPaths.h"
#include "app/grid/GridLayoutStore.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/report/uFrmReportPreview.h"
#include "app/widgets/DateBox.h"
#include "app/widgets/NumberBox.h"
#include "contracts/uDlgContractXz.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "records/ChangeEditor.h"
#include "records/ChangeItems.h"
#include "records/ChangeKind.h"
#include "records/ContractBlock.h"
#include "records/RecordEditor.h"
#include "records/RecordManager.h"
#include "tests/records/PrintedReport.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QMap>
#include <QTabBar>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// Read once when the test program starts, so a run that crosses midnight could put the seeded
// dates and the checked dates in different months. The seed places its change dates around this
// day.
const QDate kToday = QDate::currentDate();
// The first day of the current month. One day before it is the last day of the previous month, so
// that seeded record falls outside the manager's default month.
const QDate kMonthStart(kToday.year(), kToday.month(), 1);
// These columns are read by contract() and compared as a whole map, so a save that touches any
// listed column other than the changed item's column makes the comparison fail.
const QStringList kContractColumns{"F_code", "F_name", "F_type", "F_empName", "F_date", "F_dept", "F_totalPrice",
                                   "F_priceUnit", "F_beginDate", "F_endDate", "F_client1", "F_client2", "F_memo1"};

// Inserts one contract under the given key with fixed text for every other column. The end date
// 2025-06-30 and the price unit 人民币 are the before values the entry pages expect to show.
void addContract(Database& db, int cltId, const QString& code, const QString& name, double amount)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_type, F_empName, F_date, F_dept, "
                                         "F_totalPrice, F_priceUnit, F_beginDate, F_endDate, F_client1, F_client2, "
                                         "F_memo1, F_status) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                          cltId, code, name, QStringLiteral("\\工程"), QStringLiteral("张伟"), QStringLiteral("2024-03-01"),
                          QStringLiteral("工程部"), amount, QStringLiteral("人民币"), QStringLiteral("2024-04-01"),
                          QStringLiteral("2025-06-30"), QStringLiteral("甲公司"), QStringLiteral("乙公司"),
                          QStringLiteral("主要内容"), QStringLiteral("执行中")));
}

// Always records contract HT-1 / 大楼, whatever key is passed. The reason is 理由 followed by the
// item, so the reason filter can match on item text. An empty approver stores DateText::kUnsetDate
// as the approval date, otherwise a fixed date. The change date fills both F_STdate and F_BGdate,
// and the new row's id is returned.
qint64 addChange(Database& db, int cltId, const QString& item, const QString& before, const QString& after,
                 const QDate& changeDate, const QString& editDate, const QString& approver = QString())
{
    return db.insert(SqlBuilder(QStringLiteral("insert into t_BGrec (F_cltID, F_HTcode, F_HTname, F_BGitem, F_BGbegin, "
                                               "F_BGend, F_BGreason, F_STemp, F_STdate, F_PZemp, F_PZdate, F_BGdate, "
                                               "F_operName, F_editDate, F_memo1) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                                cltId, QStringLiteral("HT-1"), QStringLiteral("大楼"), item, before, after,
                                QStringLiteral("理由") + item, QStringLiteral("王芳"), DateText::of(changeDate), approver,
                                approver.isEmpty() ? DateText::kUnsetDate : QStringLiteral("2025-01-01"),
                                DateText::of(changeDate), QStringLiteral("录入员"), editDate, QString()));
}

// Contract 1 (HT-1, 10000), contracts 2 and 3 without a number; change records of last
// month, this month (approved) and next month.
void seed(Database& db)
{
    // Only contract 1 has a number. Contracts 2 and 3 share the empty code, and their amounts
    // equal key × 100 (200 and 300), which valueBeforeByKey checks.
    addContract(db, 1, QStringLiteral("HT-1"), QStringLiteral("大楼"), 10000);
    addContract(db, 2, QString(), QStringLiteral("无编号二"), 200);
    addContract(db, 3, QString(), QStringLiteral("无编号三"), 300);
    // Dated the last day of the previous month, so only the unbounded date filter lists it. Its
    // edit date 2025-05-01 is the one the delete question quotes.
    addChange(db, 1, QStringLiteral("合同名称"), QStringLiteral("旧楼"), QStringLiteral("大楼"), kMonthStart.addDays(-1),
              QStringLiteral("2025-05-01"));
    // The only approved record, dated today. The manager's default list and the F_PZemp <> ''
    // query in changeWithdrawsApproval each find only this row.
    addChange(db, 1, QStringLiteral("合同金额"), QStringLiteral("9000"), QStringLiteral("10000"), kToday,
              QStringLiteral("2025-05-02"), QStringLiteral("批准人甲"));
    // Dated a month ahead, outside the current month. Its before value 美元 lets
    // printsTheShippedReport show that the printed list leaves it out.
    addChange(db, 1, QStringLiteral("币种"), QStringLiteral("美元"), QStringLiteral("人民币"), kToday.addMonths(1),
              QStringLiteral("2025-05-03"));
    // Code list rows: two price units, which the list page offers (欧元 is looked for in
    // entryPages), and one employee name.
    for (const auto& [type, name] : {std::pair{"priceunit", "美元"}, std::pair{"priceunit", "欧元"},
                                     std::pair{"empName", "王芳"}})
        db.execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), QString::fromLatin1(type),
                              QString::fromUtf8(name)));
}

// Returns the field's value for every row, in row order, as text. The column index is looked up
// once, and each value goes through DateText::asText so dates compare as text.
QStringList column(const RecordSet& rs, const QString& field)
{
    QStringList out;
    const int c = rs.fieldIndex(field);
    for (int r = 0; r < rs.rowCount(); ++r) out << DateText::asText(rs.value(r, c));
    return out;
}

// A contract's columns as text, by name.
QMap<QString, QString> contract(Database& db, int cltId)
{
    RecordSet rs(&db);
    // The key is bound as a parameter. The select lists the columns in kContractColumns order.
    rs.open(SqlBuilder(QStringLiteral("select ") + kContractColumns.join(QLatin1Char(',')) +
                           QStringLiteral(" from Contract where F_cltID = ?"),
                       cltId));
    QMap<QString, QString> out;
    // Every listed column gets a key, empty ones too, so comparing two maps covers all thirteen
    // columns.
    for (const QString& c : kContractColumns) out[c] = DateText::asText(rs.field(c));
    return out;
}

QMap<QString, QString> lastChange(Database& db)
{
    RecordSet rs(&db);
    // Sorting by descending F_ID makes the newest record the one whose fields are read below.
    rs.open(QStringLiteral("select * from t_BGrec order by F_ID desc"));
    QMap<QString, QString> out;
    for (const char* c : {"F_cltID", "F_HTcode", "F_HTname", "F_BGitem", "F_BGbegin", "F_BGend", "F_PZemp", "F_PZdate",
                          "F_operName", "F_editDate"})
        out[QString::fromLatin1(c)] = DateText::asText(rs.field(QString::fromLatin1(c)));
    return out;
}

// The seed leaves three records, so a refused or failed save must leave this count at 3.
int changeCount(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from t_BGrec")).toInt();
}

// The change pane of a contract and its editor in new mode.
struct PaneEdit {
    // The list is declared before the editor, so it is built first and the editor receives the
    // address of a constructed RecordSet. The body then opens the contract's records, sets the key
    // with an empty code, and loads the editor in mode 0 before the value pages are looked up.
    PaneEdit(Database& db, int cltId) : list(&db), editor(Changes::kind(), RecordEditor::Pane, &list)
    {
        list.open(SqlBuilder(QStringLiteral("select * from t_BGrec where F_cltID = ? order by F_ID"), cltId));
        editor.setContract(cltId, QString());
        editor.SetEditMode(0);
        editor.LoadRecordFields(0);
        pages = editor.findChild<ChangeValuePages*>();
    }
    // As the user chooses an item from the list.
    void choose(const QString& item)
    {
        // An item not in the list gives findText -1, which clears the selection. The change
        // handler is then run to show the item's page and fill its values.
        pages->cbbBGitem->setCurrentIndex(pages->cbbBGitem->findText(item));
        pages->cbbBGitemChange();
    }
    RecordSet list;
    RecordEditor editor;
    ChangeValuePages* pages = nullptr;
};

// pages->item() must be non-null, so this is only valid after an item has been chosen. The list
// page sets edit text, so a value outside the code list can be entered.
void setAfter(ChangeValuePages* pages, const QVariant& value)
{
    switch (pages->item()->page) {
    case ChangeItems::Page::Text: pages->edtBGend->setText(value.toString()); break;
    case ChangeItems::Page::Date: pages->dtpBGend->setDate(value.toDate()); break;
    case ChangeItems::Page::Number: pages->ceBGend->setValue(value.toDouble()); break;
    case ChangeItems::Page::List: pages->cbbBGend->setEditText(value.toString()); break;
    }
}

}  // namespace

// Each slot with a _data partner runs once per database engine row. printsTheShippedReport runs on
// sqlite only.
class TestChanges : public QObject {
    Q_OBJECT
private slots:
    // The item table names each contract column once; stored values read back per page.
    void itemTable()
    {
        // Lookup ignores surrounding spaces, and text that matches no item gives null. Stored
        // amounts drop trailing zeros: 10000.0 → "10000", 12.5 → "12.5".
        QCOMPARE(ChangeItems::all().size(), 12);
        QCOMPARE(ChangeItems::find(QStringLiteral(" 合同金额 "))->column, QStringLiteral("F_totalprice"));
        QCOMPARE(ChangeItems::find(QStringLiteral("乙方单位"))->position, 11);
        QVERIFY(!ChangeItems::find(QStringLiteral("F_name = 'x'")));
        const ChangeItems::Item& amount = *ChangeItems::find(QStringLiteral("合同金额"));
        QCOMPARE(ChangeItems::toStored(amount, 10000.0), QStringLiteral("10000"));
        QCOMPARE(ChangeItems::toStored(amount, 12.5), QStringLiteral("12.5"));
        QCOMPARE(ChangeItems::fromStored(amount, QStringLiteral("12.5")).toDouble(), 12.5);
        // Both the value and the key are bound parameters. In the next check the quote and dashes
        // stay inside the bound value and never reach the SQL text.
        const SqlBuilder update = ChangeItems::contractUpdate(amount, 12.5, 7);
        QCOMPARE(update.sql(), QStringLiteral("update Contract set F_totalprice = ? where F_cltID = ?"));
        QCOMPARE(update.values(), (QVariantList{12.5, 7}));
        const ChangeItems::Item& name = *ChangeItems::find(QStringLiteral("合同名称"));
        QCOMPARE(ChangeItems::contractUpdate(name, QStringLiteral("x' --"), 1).values().first(), QVariant(QStringLiteral("x' --")));
    }

    // The manager: this month's changes by change date, the shipped layout, the item
    // value list always the twelve items, the applicant and reason filters, the delete
    // question naming the entry date.
    void managerList_data() { addEngineRows(); }
    void managerList()
    {
        // The default view shows the current month only, so the single record dated today is
        // listed.
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        RecordManager form(Changes::kind());
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("合同变更记录管理"));
        QCOMPARE(column(*form.QryTable, QStringLiteral("F_BGitem")), QStringList{"合同金额"});
        QStringList shipped, designed;
        // The layout stored under contractBGman must list the same fields, in the same order, as
        // the kind's designed columns.
        for (const GridColumn& c : GridLayoutStore::read(s.db(), QStringLiteral("contractBGman"))) shipped << c.fieldName;
        for (const GridColumn& c : Changes::kind().columns()) designed << c.fieldName;
        QCOMPARE(shipped, designed);

        // With both date bounds unchecked, all three seeded records are in range for the checks
        // that follow.
        form.dtpFromDate->setChecked(false);
        form.dtpToDate->setChecked(false);
        // Index 3 shows the item value list. It has 13 rows: row 0 selects all records, and rows
        // 1–12 are the items, whose number and name are checked on row 12.
        form.cbbListType->setCurrentIndex(3);
        form.cbbListTypeChange();
        QCOMPARE(form.vleList->rowCount(), 13);
        QCOMPARE(form.vleList->item(12, 0)->text() + form.vleList->item(12, 1)->text(), QStringLiteral("12合同主要内容"));
        QCOMPARE(form.vleList->horizontalHeaderItem(1)->text(), QStringLiteral("变更项目"));
        // Row 7 filters to 币种 only. Row 0 then lifts the item filter, so all 3 records return.
        form.vleList->setCurrentCell(7, 1);   // 币种
        form.vleListClick();
        QCOMPARE(column(*form.QryTable, QStringLiteral("F_BGitem")), QStringList{"币种"});
        form.vleList->setCurrentCell(0, 1);
        form.vleListClick();
        QCOMPARE(form.QryTable->rowCount(), 3);

        // Index 2 filters on the reason. "名称" matches only 理由合同名称, because every reason is 理由
        // followed by its item.
        form.ComboBox1->setCurrentIndex(2);   // 变更理由
        form.Edit1->setText(QStringLiteral("名称"));
        form.RefreshList();
        QCOMPARE(column(*form.QryTable, QStringLiteral("F_BGitem")), QStringList{"合同名称"});
        form.ComboBox1->setCurrentIndex(4);   // the blank item adds nothing
        form.Edit1->setText(QStringLiteral("名称"));
        form.RefreshList();
        QCOMPARE(form.QryTable->rowCount(), 3);

        // With the scripted answer 2 the first record stays in place. The question quotes that
        // record's edit date, not its change date.
        form.tbFirstClick();
        s.messages.answer(2);
        form.tbDelClick();
        QCOMPARE(s.messages.texts(), QStringList{"真的要删除当前2025-05-01日的合同变更记录吗？"});
        QCOMPARE(changeCount(s.db()), 3);
    }

    // Each entry page: choosing the item shows its page with the contract's value before
    // and after; the record stores the values of the page; with the apply box the
    // contract's column of the item, and no other, takes the after value; the record
    // loads back on the same page.
    void entryPages_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("page");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("after");
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QString>("column");
        for (const QString& e : testEngines()) {
            const QByteArray p = e.toLatin1() + ": ";
            // The after text carries spaces and is stored trimmed. Dates are stored as yyyy-MM-dd
            // and amounts without trailing zeros: 12500.25 → "12500.25".
            QTest::newRow(p + "text") << e << "合同名称" << 0 << QVariant("大楼") << QVariant(" 新大楼 ") << "大楼" << "新大楼"
                                      << "F_name";
            QTest::newRow(p + "date") << e << "合同截止日期" << 1 << QVariant(QDate(2025, 6, 30))
                                      << QVariant(QDate(2025, 12, 31)) << "2025-06-30" << "2025-12-31" << "F_endDate";
            QTest::newRow(p + "amount") << e << "合同金额" << 2 << QVariant(10000.0) << QVariant(12500.25) << "10000"
                                        << "12500.25" << "F_totalPrice";
            QTest::newRow(p + "list") << e << "币种" << 3 << QVariant("人民币") << QVariant("美元") << "人民币" << "美元"
                                      << "F_priceUnit";
        }
    }
    void entryPages()
    {
        QFETCH(QString, engine);
        QFETCH(QString, item);
        QFETCH(int, page);
        QFETCH(QVariant, before);
        QFETCH(QVariant, after);
        QFETCH(QString, storedBefore);
        QFETCH(QString, storedAfter);
        QFETCH(QString, column);
        TestSession s(engine);
        seed(s.db());
        // A snapshot of every listed column, taken before the save, to prove that only the item's
        // column changes.
        const QMap<QString, QString> was = contract(s.db(), 1);
        PaneEdit pane(s.db(), 1);
        QCOMPARE(pane.editor.objectName(), QStringLiteral("frmContractBGedit"));
        QVERIFY(!pane.editor.CheckBox1->isChecked());
        // The tab bar is hidden, so the page shown follows only from the item chosen.
        QVERIFY(pane.pages->rpcFlag->tabBar()->isHidden());
        pane.choose(item);
        QCOMPARE(pane.pages->rpcFlag->currentIndex(), page);
        // Both the before and the after widget start at the contract's current value. This is why
        // an unedited save is refused as equal.
        QCOMPARE(pane.pages->before(), before);
        QCOMPARE(pane.pages->after(), before);
        if (page == 3) {   // the list page offers the item's code list
            // After the box is cleared, a focus-in event alone must fill it again with the item's
            // code list.
            pane.pages->cbbBGend->clear();
            QFocusEvent focus(QEvent::FocusIn);
            QApplication::sendEvent(pane.pages->cbbBGend, &focus);
            QVERIFY(pane.pages->cbbBGend->findText(QStringLiteral("欧元")) >= 0);
        }
        setAfter(pane.pages, after);
        pane.pages->cbBGflag->setChecked(true);
        int written = 0;
        // Counts calls to the contractWritten callback. One successful, ticked save must call it
        // exactly once.
        pane.editor.contractWritten = [&written] { ++written; };
        pane.editor.Button1Click();
        // On failure the message shows every text that was raised.
        QVERIFY2(s.messages.shown().isEmpty(), qPrintable(s.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(written, 1);
        const QMap<QString, QString> record = lastChange(s.db());
        QCOMPARE(record["F_BGitem"], item);
        QCOMPARE(record["F_BGbegin"], storedBefore);
        QCOMPARE(record["F_BGend"], storedAfter);
        QMap<QString, QString> now = contract(s.db(), 1);
        QMap<QString, QString> expected = was;
        // Engines may write 12500.25 as different text, so the value is compared as a number. That
        // text is then copied into expected so the map comparison still checks the other columns.
        if (page == 2) {   // a number, however the engine writes it
            QCOMPARE(now[column].toDouble(), after.toDouble());
            expected[column] = now[column];
        } else {
            expected[column] = storedAfter;
        }
        QCOMPARE(now, expected);
        // The trail names the contract column the change wrote, with its new value.
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select count(*) from t_AuditLog where F_table = 'Contract' "
                                                         "and F_action = ? and lower(F_field) = lower(?)"),
                                          QStringLiteral("修改"), column))
                     .toInt(),
                 1);
        // The apply box stays ticked for the next record.
        QVERIFY(pane.pages->cbBGflag->isChecked());

        // Loaded back on its page.
        pane.list.last();
        RecordEditor change(Changes::kind(), RecordEditor::Pane, &pane.list);
        change.SetEditMode(1);
        change.LoadRecordFields(1);
        auto* pages = change.findChild<ChangeValuePages*>();
        QCOMPARE(pages->cbbBGitem->currentText(), item);
        QCOMPARE(pages->rpcFlag->currentIndex(), page);
        QCOMPARE(pages->before(), before);
        // Text values come back trimmed, as they were stored. Other types must round-trip
        // unchanged.
        QCOMPARE(pages->after(), after.typeId() == QMetaType::QString ? QVariant(after.toString().trimmed()) : after);
        QCOMPARE(pages->sb1->isVisibleTo(&change), false);
    }

    // Refused before anything is written: no item, a typed item that is none of the
    // twelve, equal values, a value longer than the record holds. Unticked, the contract
    // is left alone.
    void refusedAndUnticked_data() { addEngineRows(); }
    void refusedAndUnticked()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        const QMap<QString, QString> was = contract(s.db(), 1);
        PaneEdit pane(s.db(), 1);
        pane.pages->cbBGflag->setChecked(true);
        // name labels the focus failure, prepare sets up the case, message is the one text
        // expected, and focus is the widget that should then hold focus. The cases run in order on
        // one pane, so each starts from the state the previous one left.
        struct Case {
            const char* name;
            std::function<void()> prepare;
            QString message;
            QWidget* focus;
        };
        const QList<Case> cases{
            {"no item", [] {}, QStringLiteral("当前合同变更项目不能为空！"), pane.pages->cbbBGitem},
            {"typed item",
             [&] {
                 pane.pages->cbbBGitem->setEditText(QStringLiteral("付款方式"));
                 pane.pages->edtBGend->setText(QStringLiteral("月结"));
             },
             QStringLiteral("“付款方式”不是可选的变更项目，请从列表中选择变更项目！"), pane.pages->cbbBGitem},
            {"equal amount", [&] { pane.choose(QStringLiteral("合同金额")); }, QStringLiteral("变更前项目和变更后项目不能相同！"),
             pane.pages->ceBGend},
            {"equal text", [&] { pane.choose(QStringLiteral("甲方单位")); pane.pages->edtBGend->setText(QStringLiteral(" 甲公司 ")); },
             QStringLiteral("变更前项目和变更后项目不能相同！"), pane.pages->edtBGend},
            {"too long",
             [&] {
                 pane.choose(QStringLiteral("业务员"));
                 // Fifty-one characters, one more than the 50 the message names.
                 pane.pages->cbbBGend->setEditText(QString(51, QChar(u'长')));
             },
             QStringLiteral("变更前和变更后的内容最多 50 个字符，现有 51 个，请缩短后再保存！"), pane.pages->cbbBGend},
        };
        pane.editor.show();
        QApplication::setActiveWindow(&pane.editor);
        for (const Case& c : cases) {
            s.messages.clear();
            c.prepare();
            pane.editor.Button1Click();
            QCOMPARE(s.messages.texts(), QStringList{c.message});
            QVERIFY2(QApplication::focusWidget() == c.focus || !pane.editor.isActiveWindow(), c.name);
            QCOMPARE(changeCount(s.db()), 3);
            // Each refusal writes neither a record nor any contract column.
            QCOMPARE(contract(s.db(), 1), was);
        }
        // The last case left the list page shown, where sb1 is hidden. The text page for 甲方单位
        // shows both sb1 and sb2.
        QVERIFY(pane.pages->sb1->isVisibleTo(&pane.editor) == false);
        pane.choose(QStringLiteral("甲方单位"));
        QVERIFY(pane.pages->sb1->isVisibleTo(&pane.editor) && pane.pages->sb2->isVisibleTo(&pane.editor));

        // Unticked: the record only.
        s.messages.clear();
        // The after value differs from 甲公司, so the save passes the checks. Unticked, only the
        // record is written.
        pane.pages->edtBGend->setText(QStringLiteral("丙公司"));
        pane.pages->cbBGflag->setChecked(false);
        pane.editor.Button1Click();
        QVERIFY(s.messages.shown().isEmpty());
        QCOMPARE(changeCount(s.db()), 4);
        QCOMPARE(lastChange(s.db())["F_BGend"], QStringLiteral("丙公司"));
        QCOMPARE(contract(s.db(), 1), was);
    }

    // The value before comes by the contract's key: two contracts without a number each
    // show their own; a new record copies the contract's number and name and starts
    // unapproved.
    void valueBeforeByKey_data() { addEngineRows(); }
    void valueBeforeByKey()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        // Contracts 3 and 2 both have an empty code, so a lookup by code could not tell them
        // apart. Each pane must show its own name and amount (300, then 200).
        for (int key : {3, 2}) {
            PaneEdit pane(s.db(), key);
            pane.choose(QStringLiteral("合同名称"));
            QCOMPARE(pane.pages->edtBGbegin->text(), contract(s.db(), key)["F_name"]);
            pane.choose(QStringLiteral("合同金额"));
            QCOMPARE(pane.pages->ceBGbegin->value(), key * 100.0);
            // The value 1 differs from the before amount, so the save is accepted.
            pane.pages->ceBGend->setValue(1);
            pane.editor.Button1Click();
            const QMap<QString, QString> record = lastChange(s.db());
            QCOMPARE(record["F_cltID"], QString::number(key));
            QCOMPARE(record["F_HTname"], contract(s.db(), key)["F_name"]);
            // The record copies the contract's empty number. It starts without an approver and
            // with the unset approval date.
            QCOMPARE(record["F_HTcode"], QString());
            QCOMPARE(record["F_PZemp"], QString());
            QCOMPARE(record["F_PZdate"], DateText::kUnsetDate);
        }
    }

    // A change of an approved record keeps the approver, withdraws the approval date and
    // records who saved it and when.
    void changeWithdrawsApproval_data() { addEngineRows(); }
    void changeWithdrawsApproval()
    {
        QFETCH(QString, engine);
        // The session user 改单人 is expected to replace the stored operator when the record is
        // saved.
        TestSession s(engine, QStringLiteral("改单人"));
        seed(s.db());
        RecordSet list(&s.db());
        // Only the seeded approved record matches, with before 9000 and after 10000.
        list.open(QStringLiteral("select * from t_BGrec where F_PZemp <> '' order by F_ID"));
        RecordEditor editor(Changes::kind(), RecordEditor::Pane, &list);
        editor.setContract(1, QString());
        editor.SetEditMode(1);
        editor.LoadRecordFields(1);
        auto* pages = editor.findChild<ChangeValuePages*>();
        // While loaded, the operator field still shows the stored name.
        QCOMPARE(editor.box<QLineEdit>(QStringLiteral("edtOperName"))->text(), QStringLiteral("录入员"));
        QCOMPARE(pages->ceBGbegin->value(), 9000.0);
        // Changing the after value from 10000 to 11000 makes it differ from the before value. The
        // apply box is unticked, so the contract amount stays 10000.
        pages->ceBGend->setValue(11000);
        editor.Button1Click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from t_BGrec where F_PZemp <> ''"));
        QCOMPARE(rs.fieldText(QStringLiteral("F_PZemp")), QStringLiteral("批准人甲"));
        QCOMPARE(rs.fieldText(QStringLiteral("F_PZdate")), DateText::kUnsetDate);
        QCOMPARE(rs.fieldText(QStringLiteral("F_BGend")), QStringLiteral("11000"));
        QCOMPARE(rs.fieldText(QStringLiteral("F_operName")), QStringLiteral("改单人"));
        // Only the date part of the edit date is compared, since the stored value may carry a
        // time.
        QCOMPARE(DateText::asText(rs.field(QStringLiteral("F_editDate"))).left(10), DateText::of(kToday));
        QCOMPARE(contract(s.db(), 1)["F_totalPrice"].toDouble(), 10000.0);
    }

    // The manager editor: no item before a contract; the contract written with the
    // record in one transaction, so a contract write that fails leaves the record unsaved.
    void managerEditorTransaction_data() { addEngineRows(); }
    void managerEditorTransaction()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        RecordManager form(Changes::kind());
        form.FormShow();
        // Manager mode works over the manager's list, with the form as parent, and has no contract
        // until one is picked.
        RecordEditor editor(Changes::kind(), RecordEditor::Manager, form.QryTable, &form);
        editor.SetEditMode(0);
        editor.LoadRecordFields(0);
        int written = 0;
        editor.contractWritten = [&written] { ++written; };
        auto* pages = editor.findChild<ChangeValuePages*>();
        QCOMPARE(editor.objectName(), QStringLiteral("frmContractBGedit1"));
        // Index 8 is 合同截止日期. Choosing it before any contract is set raises the empty-contract
        // message.
        pages->cbbBGitem->setCurrentIndex(8);   // 合同截止日期
        pages->cbbBGitemChange();
        QCOMPARE(s.messages.texts(), QStringList{"当前合同不能为空！"});

        PickedContract picked;
        picked.cltId = 1;
        picked.code = QStringLiteral("HT-1");
        picked.name = QStringLiteral("大楼");
        // The key is set and the picked contract shown. Rerunning the handler then reads the end
        // date from contract 1.
        editor.CurCltID = 1;
        editor.gbContract->showContract(picked);
        pages->cbbBGitemChange();
        QCOMPARE(pages->dtpBGbegin->date(), QDate(2025, 6, 30));
        pages->dtpBGend->setDate(QDate(2025, 12, 31));
        pages->cbBGflag->setChecked(true);

        s.messages.clear();
        // Renaming the table makes the contract write fail inside the save's transaction. The
        // record insert must be rolled back, the transaction closed, and the callback not called.
        s.db().execute(QStringLiteral("alter table Contract rename to Contract_moved"));
        editor.Button1Click();
        QCOMPARE(s.messages.texts(), QStringList{"保存失败，请检测数据库连接！"});
        QVERIFY(!s.db().inTransaction());
        QCOMPARE(changeCount(s.db()), 3);
        QCOMPARE(written, 0);
        // Restoring the table shows the failed save left the contract's end date untouched.
        s.db().execute(QStringLiteral("alter table Contract_moved rename to Contract"));
        QCOMPARE(contract(s.db(), 1)["F_endDate"], QStringLiteral("2025-06-30"));

        // The same values saved again now succeed. The new record and the contract end date are
        // written together, and the callback runs once.
        editor.Button1Click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(changeCount(s.db()), 4);
        QCOMPARE(contract(s.db(), 1)["F_endDate"], QStringLiteral("2025-12-31"));
        QCOMPARE(lastChange(s.db())["F_HTcode"], QStringLiteral("HT-1"));
        QCOMPARE(written, 1);
    }

    // 打印 renders the shipped template over the list.
    void printsTheShippedReport()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        RecordManager form(Changes::kind());
        form.FormShow();
        // The report covers only the listed records. This month's record (before 9000) appears,
        // while next month's 美元 record does not.
        const QString html = printedReport(form);
        QVERIFY(html.contains(QStringLiteral("合同金额")) && html.contains(QStringLiteral("9000")));
        QVERIFY(!html.contains(QStringLiteral("美元")));
    }
};

// QTEST_MAIN creates the application that the widgets and focus checks need. The moc include is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestChanges)
#include "tst_changes.moc"
