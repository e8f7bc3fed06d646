// Receipts and payments: the record manager (list, filters, value list, navigation,
// keys, delete, sorting, print and export) and both record editors (modes, unset
// dates, operator kept, contract picked, continued entry, failing saves).
#include "app/AppPaths.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayoutStore.h"
#include "app/PubUnit.h"
#include "app/report/uFrmReportPreview.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/NumberBox.h"
#include "contracts/ContractSummary.h"
#include "contracts/uDlgContractXz.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "records/ContractBlock.h"
#include "records/ReceiptKind.h"
#include "records/RecordEditor.h"
#include "records/RecordManager.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace {

// Dates are relative to the run day, so the default window from the first of the month to today
// always selects the same lines.
const QDate kToday = QDate::currentDate();
const QDate kMonthStart(kToday.year(), kToday.month(), 1);

// Besides the varying id, code, name, salesperson, department, status and begin date, every
// contract gets the same type, signing date, amount of 120000.5, currency, parties and F_SFflag of
// 1; contractSummary expects these values. The begin date defaults to unset.
void addContract(Database& db, int cltId, const QString& code, const QString& name, const QString& emp,
                 const QString& dept, const QString& status, const QString& beginDate = DateText::kUnsetDate)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_type, F_empName, F_date, "
                                         "F_totalPrice, F_priceUnit, F_beginDate, F_endDate, F_status, F_dept, "
                                         "F_client1, F_client2, F_SFflag) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                          cltId, code, name, QStringLiteral("\\\\工程"), emp, QStringLiteral("2024-03-01"), 120000.5,
                          QStringLiteral("人民币"), beginDate, DateText::kUnsetDate, status, dept,
                          QStringLiteral("甲方"), QStringLiteral("乙方"), 1));
}

// F_date and F_SKdate both get the line's date, F_YSdate stays unset, and received and invoiced
// amounts are 0. The operator defaults to admin. Returns the new line's id.
qint64 addReceipt(Database& db, int cltId, const QDate& date, const QString& oldCode, double ys, const QString& memo,
                  const QString& oper = QStringLiteral("admin"))
{
    return db.insert(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID, F_date, F_OldCode, F_YSprice, F_YSdate, "
                                               "F_SKprice, F_SKdate, F_KPprice, F_memo1, F_operName) "
                                               "values (?,?,?,?,?,?,?,?,?,?)"),
                                cltId, DateText::of(date), oldCode, ys, DateText::kUnsetDate, 0.0,
                                DateText::of(date), 0.0, memo, oper));
}

// Two contracts and five lines: one of last month, two of this month, one of tomorrow
// and a line of a contract that no longer exists. Remarks run against the date order.
void seed(Database& db)
{
    // Contract 1 has a begin date; contract 2 keeps it unset, which the summary and picker checks
    // rely on.
    addContract(db, 1, QStringLiteral("HT-001"), QStringLiteral("北京大楼"), QStringLiteral("张伟"),
                QStringLiteral("销售部"), QStringLiteral("执行中"), QStringLiteral("2024-03-05"));
    // The quote in the contract name is searched for by the filter tests.
    addContract(db, 2, QStringLiteral("HT-002"), QStringLiteral("上海O'Neil项目"), QStringLiteral("王芳"),
                QStringLiteral("工程部"), QStringLiteral("已完成"));
    // The vouchers A0, A1, B'2, B9 and X1 identify the five lines in every check; their due
    // amounts are 10 to 50.
    addReceipt(db, 1, kMonthStart.addDays(-1), QStringLiteral("A0"), 10, QStringLiteral("9"));
    addReceipt(db, 1, kMonthStart, QStringLiteral("A1"), 20, QStringLiteral("8首付"));
    // B'2 carries a quote into the voucher search and the printed report.
    addReceipt(db, 2, kToday, QStringLiteral("B'2"), 30, QStringLiteral("7"));
    addReceipt(db, 2, kToday.addDays(1), QStringLiteral("B9"), 40, QStringLiteral("6"));
    // Contract 99 does not exist, so X1 shows whether a scope lists lines without a contract.
    addReceipt(db, 99, kToday, QStringLiteral("X1"), 50, QStringLiteral("5"));
    // A listed value with a quote in it.
    db.execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), QStringLiteral("status"),
                          QStringLiteral("x' or '1'='1")));
}

// Reads one field across all rows in row order, each through DateText::asText, so every type
// compares as text.
QStringList fieldTexts(const RecordSet& rs, const QString& field)
{
    QStringList out;
    const int c = rs.fieldIndex(field);
    for (int r = 0; r < rs.rowCount(); ++r) out << DateText::asText(rs.value(r, c));
    return out;
}

// Takes the list by value and returns a sorted copy, leaving the caller's list as it was.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Joins each row's first two columns as "key=value", for example "0=全部".
QStringList listValues(const QTableWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) out << list->item(r, 0)->text() + QLatin1Char('=') + list->item(r, 1)->text();
    return out;
}

// Reads what the save committed straight from the table; only the id is bound, so callers pass
// fixed column names.
QString stored(Database& db, const QString& column, qint64 id)
{
    return DateText::asText(db.scalar(SqlBuilder(QStringLiteral("select ") + column + QStringLiteral(" from t_SKrec where F_ID = ?"), id)));
}

int receiptCount(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from t_SKrec")).toInt();
}

// The manager with both dates unticked: every line of the operator's scope.
void listEverything(RecordManager& form)
{
    // FormShow runs first because it ticks and sets the dates; unticking them afterwards and
    // refreshing lists every line in scope.
    form.FormShow();
    form.dtpFromDate->setChecked(false);
    form.dtpToDate->setChecked(false);
    form.RefreshList();
}

// Sets the value-list kind, rebuilds the list, selects the row whose second column equals value
// and fires the click; with no match the click still fires on the current cell.
void chooseValue(RecordManager& form, int kind, const QString& value)
{
    form.cbbListType->setCurrentIndex(kind);
    form.cbbListTypeChange();
    for (int r = 0; r < form.vleList->rowCount(); ++r)
        if (form.vleList->item(r, 1)->text() == value) form.vleList->setCurrentCell(r, 1);
    form.vleListClick();
}

// The manager of receipts.
struct Manager : RecordManager {
    // The receipts kind is fixed, so each test builds the manager without naming it.
    Manager() : RecordManager(Receipts::kind()) {}
};

// An editor's receipt boxes, found by their names.
struct Boxes {
    // Looks every box up once by object name, so tests reach the boxes as fields.
    explicit Boxes(const RecordEditor* e)
        : dtpDate(e->box<QDateEdit>(QStringLiteral("dtpDate"))), edtOldcode(e->box<QLineEdit>(QStringLiteral("edtOldcode"))),
          ceYSprice(e->box<NumberBox>(QStringLiteral("ceYSprice"))), dtpYSdate(e->box<CheckDateEdit>(QStringLiteral("dtpYSdate"))),
          ceSKprice(e->box<NumberBox>(QStringLiteral("ceSKprice"))), dtpSKdate(e->box<CheckDateEdit>(QStringLiteral("dtpSKdate"))),
          ceKPprice(e->box<NumberBox>(QStringLiteral("ceKPprice"))), memo1(e->box<QPlainTextEdit>(QStringLiteral("memo1"))),
          edtOperName(e->box<QLineEdit>(QStringLiteral("edtOperName")))
    {
    }
    QDateEdit* dtpDate;
    QLineEdit* edtOldcode;
    NumberBox* ceYSprice;
    CheckDateEdit* dtpYSdate;
    NumberBox* ceSKprice;
    CheckDateEdit* dtpSKdate;
    NumberBox* ceKPprice;
    QPlainTextEdit* memo1;
    QLineEdit* edtOperName;
};

// The receipts editor of a contract's pane, its boxes at hand.
struct PaneEditor : RecordEditor, Boxes {
    // Bases are built in declaration order, so the editor and its boxes exist before Boxes(this)
    // looks them up; the contract is set only after both.
    PaneEditor(RecordSet* list, int cltId, const QString& summary)
        : RecordEditor(Receipts::kind(), RecordEditor::Pane, list), Boxes(this)
    {
        setContract(cltId, summary);
    }
};

// The receipts pane of contract 1, as the main window holds it.
struct Pane {
    explicit Pane(Database& db, int cltId = 1) : list(&db)
    {
        // The pane's lines are opened without an order.
        list.open(SqlBuilder(QStringLiteral("select * from t_SKrec where F_cltID = ?"), cltId));
    }
    RecordSet list;
};

}  // namespace

class TestReceipts : public QObject {
    Q_OBJECT
private slots:
    // The manager opens on this month's lines of every contract in scope, by date, with
    // the count, the status value list and the shipped layout.
    void managerOpensOnThisMonth_data() { addEngineRows(); }
    // The default window must show this month's lines of every contract in the session's scope.
    void managerOpensOnThisMonth()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        Manager form;
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("合同收付款管理"));
        QVERIFY(form.dtpFromDate->isChecked() && form.dtpToDate->isChecked());
        QCOMPARE(form.dtpFromDate->date(), kMonthStart);
        QCOMPARE(form.dtpToDate->date(), kToday);
        // No search field is selected at first.
        QCOMPARE(form.ComboBox1->currentIndex(), -1);
        // A1, B'2 and X1 fall between the first of the month and today; X1 is listed although its
        // contract does not exist.
        QCOMPARE(sorted(fieldTexts(*form.QryTable, QStringLiteral("F_Oldcode"))), (QStringList{"A1", "B'2", "X1"}));
        const QStringList dates = fieldTexts(*form.QryTable, QStringLiteral("F_date"));
        QCOMPARE(dates, sorted(dates));
        QCOMPARE(dates.first(), DateText::of(kMonthStart));
        // The count panel matches the three lines shown.
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数：3"));
        // The last panel holds PublisherText followed by two spaces; the first two panels stay
        // empty.
        QCOMPARE(form.StatusPanels[3]->text(), PublisherText + QStringLiteral("  "));
        QVERIFY(form.StatusPanels[0]->text().isEmpty() && form.StatusPanels[1]->text().isEmpty());

        // The value list opens on contract status, its first entry "全部" current, so no status
        // filters yet.
        QCOMPARE(form.cbbListType->currentText(), QStringLiteral("合同状态"));
        QCOMPARE(form.vleList->horizontalHeaderItem(1)->text(), QStringLiteral("合同状态"));
        QCOMPARE(listValues(form.vleList).mid(0, 3), (QStringList{"0=全部", "1=未执行", "2=执行中"}));
        QCOMPARE(form.vleList->currentRow(), 0);

        // The shipped layout is the designed one; unset dates show blank, sums below.
        QCOMPARE(form.DBGridEh1->columns(), Receipts::kind().columns());
        const int ysDate = form.DBGridEh1->columnPosition(QStringLiteral("F_YSdate"));
        const int skDate = form.DBGridEh1->columnPosition(QStringLiteral("F_SKdate"));
        // Row 0 is A1: its unset due date shows blank, while its received date shows the first of
        // the month.
        QCOMPARE(form.DBGridEh1->cellText(0, ysDate), QString());
        QCOMPARE(form.DBGridEh1->cellText(0, skDate), DateText::of(kMonthStart));
        // The due total of the three listed lines: 20 + 30 + 50 = 100.00.
        QCOMPARE(form.DBGridEh1->footerText(form.DBGridEh1->columnPosition(QStringLiteral("F_YSprice"))),
                 QStringLiteral("100.00"));
        // Column 1's footer holds the totals label.
        QCOMPARE(form.DBGridEh1->footerText(1), QStringLiteral("合  计"));
        QVERIFY(s.messages.shown().isEmpty());
    }

    // Every filter against the same lines. Typed and listed values are bound: quotes in
    // them are plain characters.
    void managerFilters_data()
    {
        QTest::addColumn<QString>("engine");
        // oper, scope and depts set up the session; fromMonthStart ticks only the from date, which
        // FormShow set to the first of the month.
        QTest::addColumn<QString>("oper");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("depts");
        QTest::addColumn<bool>("fromMonthStart");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("valueKind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        // The five vouchers, sorted, for the rows that list everything.
        const QStringList all{"A0", "A1", "B'2", "B9", "X1"};
        for (const QString& e : testEngines()) {
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(e + QStringLiteral(": ") + name)) << e;
            };
            // Scope 0 lists every line, X1 of the vanished contract included.
            row("scope 0 lists lines of vanished contracts") << "admin" << 0 << "" << false << -1 << "" << 0 << "" << all;
            // Scope 1 for 张伟 lists only his contract 1 and leaves X1 out.
            row("scope 1 leaves them out") << "张伟" << 1 << "" << false << -1 << "" << 0 << "" << QStringList{"A0", "A1"};
            // Scope 2 is passed a quoted department list and lists only contract 2's department;
            // X1 is left out.
            row("scope 2 leaves them out") << "赵六" << 2 << "'工程部'" << false << -1 << "" << 0 << ""
                                           << QStringList{"B'2", "B9"};
            // A text of blanks is no search.
            row("a field with no text is no search") << "admin" << 0 << "" << false << 0 << "  " << 0 << "" << all;
            // Part of a contract number matches: "002" finds HT-002.
            row("contract number") << "admin" << 0 << "" << false << 0 << "002" << 0 << "" << QStringList{"B'2", "B9"};
            // The lower-case "o'neil" finds "O'Neil", so the name search ignores letter case and
            // takes the quote as a character.
            row("contract name with a quote") << "admin" << 0 << "" << false << 1 << "o'neil" << 0 << ""
                                              << QStringList{"B'2", "B9"};
            // The text is trimmed to "B'" and matches only B'2.
            row("voucher number with a quote") << "admin" << 0 << "" << false << 2 << " B' " << 0 << ""
                                               << QStringList{"B'2"};
            row("remarks") << "admin" << 0 << "" << false << 3 << "首付" << 0 << "" << QStringList{"A1"};
            // The status 执行中 belongs to contract 1, whose lines are A0 and A1.
            row("status") << "admin" << 0 << "" << false << -1 << "" << 0 << "执行中" << QStringList{"A0", "A1"};
            // The quoted value from t_code matches no line, rather than every line.
            row("a listed value cannot end its literal") << "admin" << 0 << "" << false << -1 << "" << 0
                                                         << "x' or '1'='1" << QStringList{};
            row("salesperson") << "admin" << 0 << "" << false << -1 << "" << 1 << "王芳" << QStringList{"B'2", "B9"};
            // From the first of the month without an end date, the sales department's lines leave
            // A0 out and keep A1.
            row("department from the first of the month") << "admin" << 0 << "" << true << -1 << "" << 2 << "销售部"
                                                          << QStringList{"A1"};
        }
    }
    void managerFilters()
    {
        QFETCH(QString, engine);
        QFETCH(QString, oper);
        QFETCH(int, scope);
        QFETCH(QString, depts);
        QFETCH(bool, fromMonthStart);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, valueKind);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        // The session runs as the row's operator with its scope and department list.
        TestSession s(engine, oper, scope, depts);
        seed(s.db());
        Manager form;
        listEverything(form);
        form.dtpFromDate->setChecked(fromMonthStart);
        // A value is chosen only when the row names one.
        if (!value.isEmpty()) chooseValue(form, valueKind, value);
        form.ComboBox1->setCurrentIndex(field);
        form.Edit1->setText(text);
        form.RefreshList();
        QCOMPARE(sorted(fieldTexts(*form.QryTable, QStringLiteral("F_Oldcode"))), expected);
        // The count panel follows the filtered list.
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数：") + QString::number(expected.size()));
        // No query error is reported for any quoted text or value.
        QVERIFY(s.messages.shown().isEmpty());
    }

    // The department list of an operator limited to departments holds only those; the
    // search follows the text once typing pauses, and another field starts afresh.
    void valueListAndSearchText_data() { addEngineRows(); }
    void valueListAndSearchText()
    {
        QFETCH(QString, engine);
        // Scope 2 over two departments.
        TestSession s(engine, QStringLiteral("赵六"), 2, QStringLiteral("'销售部','工程部'"));
        seed(s.db());
        Manager form;
        listEverything(form);
        // Kind 2 is the department list; its header below is checked with its spaces.
        form.cbbListType->setCurrentIndex(2);
        form.cbbListTypeChange();
        QCOMPARE(form.vleList->horizontalHeaderItem(1)->text(), QStringLiteral("部    门"));
        // The operator's departments only, in the order of the session's list.
        QCOMPARE(listValues(form.vleList), (QStringList{"0=全部", "1=销售部", "2=工程部"}));
        form.cbbListType->setCurrentIndex(1);
        // Button1Click applies the list kind now selected, so the header switches to the
        // salesperson list.
        form.Button1Click();
        QCOMPARE(form.vleList->horizontalHeaderItem(1)->text(), QStringLiteral("业 务 员"));
        QCOMPARE(form.vleList->currentRow(), 0);

        form.ComboBox1->setCurrentIndex(0);
        form.Edit1->setText(QStringLiteral("001"));
        // The search runs once typing pauses, so the count is waited for; "001" finds contract 1's
        // two lines, and X1 stays out of this scope.
        QTRY_COMPARE(form.QryTable->rowCount(), 2);
        // Changing the field clears the text, and the empty text lists the four lines in scope
        // again.
        form.ComboBox1->setCurrentIndex(1);   // empties the text, which lists everything again
        QCOMPARE(form.Edit1->text(), QString());
        QTRY_COMPARE(form.QryTable->rowCount(), 4);
        QVERIFY(s.messages.shown().isEmpty());
    }

    // The navigation buttons switch only each other, by the list's beginning and end
    // marks: 前项 on the first row first sets the mark, the second press disables.
    void navigationButtons()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        Manager form;
        listEverything(form);
        // All five lines, in date order.
        QCOMPARE(form.QryTable->rowCount(), 5);
        auto states = [&] {
            return QList<bool>{form.tbFirst->isEnabled(), form.tbPrior->isEnabled(), form.tbNext->isEnabled(),
                               form.tbLast->isEnabled()};
        };
        QCOMPARE(states(), (QList<bool>{true, true, true, true}));
        form.tbNextClick();
        form.tbPriorClick();
        QCOMPARE(form.QryTable->currentRow(), 0);
        // On row 0 the first 前项 press only sets the beginning mark: the row and the buttons stay
        // as they were.
        form.tbPriorClick();
        QCOMPARE(form.QryTable->currentRow(), 0);
        QCOMPARE(states(), (QList<bool>{true, true, true, true}));
        // The second press on row 0 disables 第一 and 前项.
        form.tbPriorClick();
        QCOMPARE(states(), (QList<bool>{false, false, true, true}));
        form.tbNextClick();
        // 后项 moves to row 1 and enables every button again.
        QCOMPARE(form.QryTable->currentRow(), 1);
        QCOMPARE(states(), (QList<bool>{true, true, true, true}));
        form.tbLastClick();
        // The last row sets the end mark, disabling 后项 and 末项.
        QCOMPARE(form.QryTable->currentRow(), 4);
        QCOMPARE(states(), (QList<bool>{true, true, false, false}));
        form.tbFirstClick();
        QCOMPARE(form.QryTable->currentRow(), 0);
        QCOMPARE(states(), (QList<bool>{false, false, true, true}));
        // Only the buttons switch each other: a new list leaves them as they are.
        form.RefreshList();
        // RefreshList leaves the button states as the last move set them.
        QCOMPARE(states(), (QList<bool>{false, false, true, true}));
    }

    // 删除 asks with the line's date, deletes on yes, and the count follows the list.
    void deleteAsksAndCounts_data() { addEngineRows(); }
    void deleteAsksAndCounts()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        Manager form;
        listEverything(form);
        // With both dates unticked the last row is B9, dated tomorrow.
        form.tbLastClick();
        const QString question =
            QStringLiteral("真的要删除当前") + DateText::of(kToday.addDays(1)) + QStringLiteral("日的收付款记录吗？");
        // Answered 2, so the question is declined and nothing is deleted.
        s.messages.answer(2);
        form.tbDelClick();
        // The question shown is exactly the text with tomorrow's date, with the second value 1.
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{question, 1}}));
        QCOMPARE(receiptCount(s.db()), 5);
        // Answered 1, so the line is deleted.
        s.messages.answer(1);
        form.tbDelClick();
        QCOMPARE(receiptCount(s.db()), 4);
        // The list drops B9 and the count panel follows.
        QCOMPARE(form.QryTable->rowCount(), 4);
        QVERIFY(!fieldTexts(*form.QryTable, QStringLiteral("F_Oldcode")).contains(QStringLiteral("B9")));
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数：4"));

        // Nothing to delete or change in an empty list.
        s.messages.clear();
        form.ComboBox1->setCurrentIndex(0);
        // A contract number no contract has empties the list.
        form.Edit1->setText(QStringLiteral("没有这个合同"));
        form.RefreshList();
        QVERIFY(form.QryTable->isEmpty());
        // Delete on an empty list asks nothing: the only message below is the edit's.
        form.tbDelClick();
        // Any dialog opening from here on fails the test.
        DialogScript none([](QDialog*) {
            QTest::qFail("no editor expected", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        });
        form.tbEditClick();
        // 修改 on an empty list reports that nothing can be changed, with second value 3, and opens
        // no editor.
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"此表为空，没有记录需要修改！", 3}}));
    }

    // The list keys act wherever the focus is, the search box included.
    void managerKeys()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        Manager form;
        // Shown and activated so key clicks reach the widgets.
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The default window lists three lines.
        QCOMPARE(form.QryTable->rowCount(), 3);
        form.Edit1->setFocus();
        // The keys are sent to the search box, yet they move the list's row.
        QTest::keyClick(form.Edit1, Qt::Key_End);
        QCOMPARE(form.QryTable->currentRow(), 2);
        // PageUp from the last of three rows is expected to land on row 1.
        QTest::keyClick(form.Edit1, Qt::Key_PageUp);
        QCOMPARE(form.QryTable->currentRow(), 1);
        QTest::keyClick(form.Edit1, Qt::Key_Home);
        QCOMPARE(form.QryTable->currentRow(), 0);
        s.messages.answer(2);
        // Delete in the search box asks about the current row, A1 dated the first of the month;
        // answered 2, so it stays.
        QTest::keyClick(form.Edit1, Qt::Key_Delete);
        QCOMPARE(s.messages.texts(),
                 QStringList{QStringLiteral("真的要删除当前") + DateText::of(kMonthStart) + QStringLiteral("日的收付款记录吗？")});
        // Enter searches at once, without waiting for typing to pause, and moves on.
        form.ComboBox1->setCurrentIndex(2);
        form.Edit1->setFocus();
        QTest::keyClicks(form.Edit1, QStringLiteral("A1"));
        // Return runs the search at once, so the count is checked without waiting, and focus
        // leaves the search box.
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QCOMPARE(form.QryTable->rowCount(), 1);
        QVERIFY(QApplication::focusWidget() != form.Edit1);

        form.DBGridEh1->setFocus();
        QStringList editors;
        // The script records each editor's title and rejects it, so nothing is saved.
        DialogScript script([&](QDialog* d) {
            editors << d->windowTitle();
            return int(QDialog::Rejected);
        });
        // Ctrl+E opens the editor in change mode, Ctrl+A in new mode, as the titles show.
        QTest::keyClick(form.DBGridEh1, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(form.DBGridEh1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editors, (QStringList{"合同收付款项 - 修改", "合同收付款项 - 新增"}));
        // Esc closes the manager.
        QTest::keyClick(form.DBGridEh1, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    // A title click sorts the loaded rows by that column alone; a memo column is only
    // marked.
    void titleClickSorting()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        Manager form;
        listEverything(form);
        // Both lists hold the rows in their loaded date order.
        const QStringList byDate = fieldTexts(*form.QryTable, QStringLiteral("F_date"));
        const QStringList codes = fieldTexts(*form.QryTable, QStringLiteral("F_Oldcode"));
        const int memo = form.DBGridEh1->columnPosition(QStringLiteral("F_memo1"));
        // Remarks run against the date order, so a real sort by them would move the rows; the memo
        // title gets only its marker.
        form.DBGridEh1TitleClick(memo);
        QCOMPARE(form.DBGridEh1->sortMarker(memo), SortMarker::Ascending);
        QCOMPARE(fieldTexts(*form.QryTable, QStringLiteral("F_Oldcode")), codes);

        const int date = form.DBGridEh1->columnPosition(QStringLiteral("F_date"));
        // One click on a title sorts ascending by that column, a second descending.
        form.DBGridEh1TitleClick(date);
        QCOMPARE(fieldTexts(*form.QryTable, QStringLiteral("F_date")), sorted(byDate));
        form.DBGridEh1TitleClick(date);
        QCOMPARE(form.DBGridEh1->sortMarker(date), SortMarker::Descending);
        QStringList descending = sorted(byDate);
        // The expected descending order is the ascending one reversed.
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(fieldTexts(*form.QryTable, QStringLiteral("F_date")), descending);
    }

    // 打印 fills the report's date range and organisation; 导出 writes the grid; the
    // layout is saved under the manager's name whatever its letter case.
    void printExportAndLayout()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        // The shipped report template is copied from the source tree into the report directory,
        // where the print action reads it.
        QDir().mkpath(AppPaths::reportDir());
        QVERIFY(QFile::copy(QStringLiteral(LUMORA_SOURCE_DIR "/data/Qr/frShouKuanMan.html"),
                            QDir(AppPaths::reportDir()).filePath(QStringLiteral("frShouKuanMan.html"))));
        // SysCode is global and supplies the organisation name; it is cleared after the dialogs so
        // it does not carry over.
        SysCode = QStringLiteral("测试单位");
        Manager form;
        form.FormShow();
        // The range runs from the first of the month to today, with both dates in Chinese
        // year-month-day form.
        const QString range = QStringLiteral("统计日期：自 ") + kMonthStart.toString(QStringLiteral("yyyy年MM月dd日")) +
                              QStringLiteral(" 至 ") + kToday.toString(QStringLiteral("yyyy年MM月dd日"));
        QCOMPARE(form.GetReportValue(QStringLiteral("memoDate")).toString(), range);
        QCOMPARE(form.GetReportValue(QStringLiteral("sCurKHname")).toString(), QStringLiteral("测试单位"));
        // The form returns no value for printDate.
        QVERIFY(!form.GetReportValue(QStringLiteral("printDate")).isValid());
        QString html;
        QStringList opened;
        {
            // Records the class name of every dialog opened and keeps the preview's HTML.
            DialogScript script([&](QDialog* d) {
                opened << d->metaObject()->className();
                if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) html = preview->html;
                return int(QDialog::Rejected);
            });
            // 打印 opens the preview, then 设置 opens the report designer.
            form.tbPrintClick();
            form.tbsetClick();
        }
        SysCode.clear();
        QCOMPARE(opened, (QStringList{"TfrmReportPreview", "TfrmReportDesign"}));
        QVERIFY(html.contains(range));
        QVERIFY(html.contains(QStringLiteral("测试单位")));
        // The quote in B'2 may reach the HTML escaped or as is.
        QVERIFY(html.contains(QStringLiteral("B&#39;2")) || html.contains(QStringLiteral("B'2")));

        const QString file = s.home.file(QStringLiteral("receipts.xlsx"));
        // The file dialog is answered with the path before 导出 asks for one.
        s.desk.fileAnswers.enqueue(file);
        form.tbExportClick();
        QVERIFY(QFileInfo(file).size() > 0);

        // Column 0 is widened, then 1 is queued to answer the save question with yes.
        form.DBGridEh1->setColumnWidth(0, 150);
        s.messages.answer(1);
        form.pmGrid->findChild<QAction*>(QStringLiteral("actSaveLayout"))->trigger();
        // The layout is read back under "ShouKuanMan" and keeps the new width.
        QCOMPARE(GridLayoutStore::read(s.db(), QStringLiteral("ShouKuanMan")).at(0).width, 150);
        QCOMPARE(s.messages.texts(), QStringList{"真的要保存当前网格设置吗？"});
    }

    // The pane editor: a new line with both optional dates unticked stores the unset
    // date, shows blank and reopens unticked; "连续新增" leaves an empty line dated today
    // and the pane on its last row.
    // The contract summary keeps each item on its own line, however long the name.
    void summaryKeepsEachItemOnOneLine()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        // A long name mixing Chinese and Latin text tests whether the summary wraps.
        s.db().execute(SqlBuilder(QStringLiteral("update Contract set F_name = ? where F_cltID = 1"),
                                  QStringLiteral("北京市朝阳区某某大厦二期机电安装工程施工总承包合同 Electrical Installation")));
        Pane pane(s.db());
        RecordSet contracts(&s.db());
        contracts.open(SqlBuilder(QStringLiteral("select * from Contract where F_cltID = ?"), 1));
        // The summary is built from contract 1's row, as the main window would pass it.
        PaneEditor editor(&pane.list, 1, ContractSummaryText(contracts));
        editor.SetEditMode(0);
        editor.LoadRecordFields(0);
        editor.show();
        // Shown and exposed so the text layouts have lines to count.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QTextDocument* summary = editor.Memo2->document();
        // Each block of the summary document is one item; none may wrap onto a second line.
        QVERIFY(summary->blockCount() > 5);
        for (QTextBlock b = summary->begin(); b.isValid(); b = b.next())
            QVERIFY2(b.layout()->lineCount() == 1, qPrintable(b.text()));
    }

    void paneEditorNewLines_data() { addEngineRows(); }
    // The pane editor's new lines: both optional dates unticked store the unset date and reopen
    // unticked, and continued entry leaves an empty line dated today with the pane on its last
    // row.
    void paneEditorNewLines()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        // TotalFormat is global and read when the form is shown; it is cleared right after so
        // other tests see it empty.
        TotalFormat = QStringLiteral(",0.00");
        Pane pane(s.db());
        RecordSet contracts(&s.db());
        contracts.open(SqlBuilder(QStringLiteral("select * from Contract where F_cltID = ?"), 1));
        PaneEditor editor(&pane.list, 1, ContractSummaryText(contracts));
        editor.SetEditMode(0);
        editor.LoadRecordFields(0);
        editor.FormShow();
        TotalFormat.clear();
        QCOMPARE(editor.windowTitle(), QStringLiteral("合同收(付)款记录 - 新增"));
        QVERIFY(editor.CheckBox1->isChecked() && !editor.CheckBox1->isHidden());
        // In new mode the navigator is hidden.
        QVERIFY(editor.DBNavigator1->isHidden());
        QCOMPARE(editor.ceYSprice->displayFormat(), QStringLiteral(",0.00"));
        QVERIFY(editor.Memo2->toPlainText().contains(QStringLiteral("  合同名称:北京大楼")));
        // A new line starts with the session's operator.
        QCOMPARE(editor.edtOperName->text(), QStringLiteral("admin"));

        editor.dtpDate->setDate(kToday.addDays(3));
        // The voucher is padded to show it is trimmed on save.
        editor.edtOldcode->setText(QStringLiteral(" N1 "));
        // Four decimals, stored as typed.
        editor.ceYSprice->setValue(1234.5678);
        // The remarks are padded and span two lines; they are stored as typed, unlike the voucher.
        editor.memo1->setPlainText(QStringLiteral(" 第一笔\n款项 "));
        editor.Button1Click();
        QVERIFY(s.messages.shown().isEmpty());
        // Continued entry keeps the editor open, so the result is still 0.
        QCOMPARE(editor.result(), 0);   // still open for the next line
        const qint64 id = pane.list.field(QStringLiteral("F_ID")).toLongLong();
        // The pane stands on the new line, its last row.
        QCOMPARE(pane.list.currentRow(), pane.list.rowCount() - 1);
        QCOMPARE(pane.list.fieldText(QStringLiteral("F_OldCode")), QStringLiteral("N1"));
        // The unticked optional dates are stored as DateText::kUnsetDate.
        QCOMPARE(stored(s.db(), QStringLiteral("F_YSdate"), id), DateText::kUnsetDate);
        QCOMPARE(stored(s.db(), QStringLiteral("F_SKdate"), id), DateText::kUnsetDate);
        QCOMPARE(stored(s.db(), QStringLiteral("F_date"), id), DateText::of(kToday.addDays(3)));
        QCOMPARE(stored(s.db(), QStringLiteral("F_memo1"), id), QStringLiteral(" 第一笔\n款项 "));
        QCOMPARE(stored(s.db(), QStringLiteral("F_cltID"), id), QStringLiteral("1"));
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select F_YSprice from t_SKrec where F_ID = ?"), id)).toDouble(),
                 1234.5678);
        // The next line starts empty, dated today.
        QCOMPARE(editor.editMode(), 0);
        QCOMPARE(editor.dtpDate->date(), kToday);
        QCOMPARE(editor.edtOldcode->text(), QString());
        QCOMPARE(editor.ceYSprice->value(), 0.0);
        QVERIFY(!editor.dtpYSdate->isChecked() && !editor.dtpSKdate->isChecked());

        // The line reopens with both dates unticked.
        PaneEditor change(&pane.list, 1, QString());
        change.SetEditMode(1);
        change.LoadRecordFields(1);
        QCOMPARE(change.edtOldcode->text(), QStringLiteral("N1"));
        QVERIFY(!change.dtpYSdate->isChecked() && !change.dtpSKdate->isChecked());
        // An unticked date box shows today although the stored date is unset.
        QCOMPARE(change.dtpYSdate->date(), kToday);

        // Without "连续新增" the editor closes.
        editor.CheckBox1->setChecked(false);
        editor.edtOldcode->setText(QStringLiteral("N2"));
        editor.Button1Click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(pane.list.fieldText(QStringLiteral("F_OldCode")), QStringLiteral("N2"));
    }

    // A change keeps the operator who entered the line; ticked dates are stored; the
    // navigator moves the pane and the next save changes the line now current.
    void paneEditorChanges_data() { addEngineRows(); }
    void paneEditorChanges()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        // A line of contract 1 entered by 王五, received today.
        const qint64 other = addReceipt(s.db(), 1, kToday, QStringLiteral("C1"), 5, QString(), QStringLiteral("王五"));
        Pane pane(s.db());
        QVERIFY(pane.list.locate(QStringLiteral("F_ID"), other));
        PaneEditor editor(&pane.list, 1, QString());
        editor.SetEditMode(1);
        editor.LoadRecordFields(1);
        QCOMPARE(editor.windowTitle(), QStringLiteral("合同收(付)款记录 - 修改"));
        // In change mode continued entry is hidden and the navigator shown.
        QVERIFY(editor.CheckBox1->isHidden() && !editor.DBNavigator1->isHidden());
        // The box shows the operator who entered the line, not the session's admin, and the save
        // keeps it.
        QCOMPARE(editor.edtOperName->text(), QStringLiteral("王五"));
        QCOMPARE(editor.dtpSKdate->date(), kToday);
        // A set received date loads ticked.
        QVERIFY(editor.dtpSKdate->isChecked());
        // Ticking the due date makes the save store it.
        editor.dtpYSdate->setChecked(true);
        editor.dtpYSdate->setDate(QDate(2025, 2, 28));
        editor.ceKPprice->setValue(7);
        editor.Button1Click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // After the save the editor's mode is 0.
        QCOMPARE(editor.editMode(), 0);
        QCOMPARE(stored(s.db(), QStringLiteral("F_operName"), other), QStringLiteral("王五"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_YSdate"), other), QStringLiteral("2025-02-28"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_KPprice"), other).toDouble(), 7.0);
        // The pane stays on the saved line.
        QCOMPARE(pane.list.field(QStringLiteral("F_ID")).toLongLong(), other);

        PaneEditor second(&pane.list, 1, QString());
        second.SetEditMode(1);
        // The mode is set first, then the pane moves to its first row, so the load reads row 0.
        pane.list.first();
        second.LoadRecordFields(1);
        // On the first row the navigator's 第一 button is disabled.
        QVERIFY(!second.DBNavigator1->nbFirst->isEnabled());
        // 后项 moves the pane to row 1 and reloads the boxes from it.
        second.DBNavigator1->nbNext->click();
        QCOMPARE(pane.list.currentRow(), 1);
        QCOMPARE(second.edtOldcode->text(), pane.list.fieldText(QStringLiteral("F_OldCode")));
        const qint64 now = pane.list.field(QStringLiteral("F_ID")).toLongLong();
        second.edtOldcode->setText(QStringLiteral("changed"));
        // The save writes into the row now current.
        second.Button1Click();
        QCOMPARE(stored(s.db(), QStringLiteral("F_OldCode"), now), QStringLiteral("changed"));
    }

    // The manager editor: the contract comes from the picker, a change may move the line
    // to another contract, and no line is saved without a contract.
    void managerEditorContract_data() { addEngineRows(); }
    void managerEditorContract()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        Manager form;
        listEverything(form);
        QVERIFY(form.QryTable->locate(QStringLiteral("F_Oldcode"), QStringLiteral("A1")));
        const qint64 a1 = form.QryTable->field(QStringLiteral("F_ID")).toLongLong();

        // The picker's caller kind is kept for the check after the dialogs close.
        int pickedKind = 0;
        // Picks contract 2 in the contract picker and confirms it.
        auto pickContract2 = [&](QDialog* d) {
            auto* picker = qobject_cast<TDlgContractXz*>(d);
            pickedKind = picker->callerKind();
            picker->QryTable->locate(QStringLiteral("F_cltID"), 2);
            picker->BitBtn1Click();
            return picker->result();
        };
        {
            // The picker opens from inside the editor, so the same script answers both dialogs.
            DialogScript script([&](QDialog* d) {
                if (qobject_cast<TDlgContractXz*>(d)) return pickContract2(d);
                auto* editor = qobject_cast<RecordEditor*>(d);
                const Boxes boxes(editor);
                [&] {
                    QCOMPARE(editor->windowTitle(), QStringLiteral("合同收付款项 - 修改"));
                    // In change mode the editor holds the line's contract and fills the contract
                    // block from it.
                    QCOMPARE(editor->CurCltID, 1);
                    QCOMPARE(editor->gbContract->cbeHTcode->text(), QStringLiteral("HT-001"));
                    QCOMPARE(editor->gbContract->edtDate->text(), QStringLiteral("2024-03-01"));
                    QCOMPARE(editor->gbContract->edtBeginDate->text(), QStringLiteral("2024-03-05"));
                    // Contract 1's end date is unset and shows blank.
                    QCOMPARE(editor->gbContract->edtEndDate->text(), QString());
                    QCOMPARE(editor->gbContract->ceTotalPrice->value(), 120000.5);
                    QVERIFY(!editor->CheckBox1->isChecked());
                    // Without TotalFormat set, the amount boxes show up to four decimals.
                    QCOMPARE(boxes.ceYSprice->displayFormat(), QStringLiteral(",0.00##;-,0.00##"));
                    // The contract button opens the picker, which picks contract 2.
                    editor->cbeHTcodeButtonClick();
                    QCOMPARE(editor->CurCltID, 2);
                    QCOMPARE(editor->gbContract->edtHTname->text(), QStringLiteral("上海O'Neil项目"));
                    QCOMPARE(editor->gbContract->edtEmpName->text(), QStringLiteral("王芳"));
                    // Contract 2's begin date is unset and shows blank.
                    QCOMPARE(editor->gbContract->edtBeginDate->text(), QString());
                }();
                editor->Button1Click();
                return editor->result();
            });
            form.tbEditClick();
        }
        // The picker was opened with caller kind 1.
        QCOMPARE(pickedKind, 1);
        QCOMPARE(stored(s.db(), QStringLiteral("F_cltID"), a1), QStringLiteral("2"));
        // The manager stays on the moved line and shows its new contract number.
        QCOMPARE(form.QryTable->field(QStringLiteral("F_ID")).toLongLong(), a1);
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_code")), QStringLiteral("HT-002"));

        // A new line before any contract is picked is refused.
        const int before = receiptCount(s.db());
        {
            DialogScript script([&](QDialog* d) {
                if (qobject_cast<TDlgContractXz*>(d)) return pickContract2(d);
                auto* editor = qobject_cast<RecordEditor*>(d);
                const Boxes boxes(editor);
                [&] {
                    QCOMPARE(editor->windowTitle(), QStringLiteral("合同收付款项 - 新增"));
                    // A new line opened from the manager has no contract and an empty contract
                    // block.
                    QCOMPARE(editor->CurCltID, -1);
                    QCOMPARE(editor->gbContract->cbeHTcode->text(), QString());
                    QCOMPARE(editor->gbContract->ceTotalPrice->value(), 0.0);
                }();
                boxes.edtOldcode->setText(QStringLiteral("NEW"));
                editor->Button1Click();
                [&] {
                    // Without a contract the save is refused with this message, shown with second
                    // value 0, and the editor stays open.
                    QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"合同名称不能为空！", 0}}));
                    QCOMPARE(editor->result(), 0);
                }();
                // With a contract it goes in.
                editor->cbeHTcodeButtonClick();
                editor->Button1Click();
                return editor->result();
            });
            form.tbNewClick();
        }
        QCOMPARE(receiptCount(s.db()), before + 1);
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_Oldcode")), QStringLiteral("NEW"));
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_code")), QStringLiteral("HT-002"));
        // The count panel follows the added line.
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数：") + QString::number(before + 1));
    }

    // A save that fails is rolled back and reported; the editor keeps its contents,
    // mode and open state.
    void failingSaveKeepsTheEditor_data() { addEngineRows(); }
    void failingSaveKeepsTheEditor()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        Pane pane(s.db());
        PaneEditor editor(&pane.list, 1, QString());
        editor.SetEditMode(1);
        editor.LoadRecordFields(1);
        editor.edtOldcode->setText(QStringLiteral("kept"));
        // Renaming the table makes the next save fail.
        s.db().execute(QStringLiteral("alter table t_SKrec rename to t_SKrec_moved"));
        editor.Button1Click();
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"保存失败，请检测数据库连接！", 3}}));
        // The failed save leaves no open transaction.
        QVERIFY(!s.db().inTransaction());
        QCOMPARE(editor.result(), 0);
        // The editor keeps its mode and typed contents.
        QCOMPARE(editor.editMode(), 1);
        QCOMPARE(editor.edtOldcode->text(), QStringLiteral("kept"));
        // With the table back, the same editor saves its kept contents.
        s.db().execute(QStringLiteral("alter table t_SKrec_moved rename to t_SKrec"));
        editor.Button1Click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QVERIFY(fieldTexts(pane.list, QStringLiteral("F_OldCode")).contains(QStringLiteral("kept")));
    }

    // With the database failing: a delete is reported and the list is kept as it was; a
    // list that cannot open is reported and stays closed, with nothing to change.
    void managerWhenTheDatabaseFails_data() { addEngineRows(); }
    void managerWhenTheDatabaseFails()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seed(s.db());
        Manager form;
        listEverything(form);
        // With the table renamed, both the delete and a new list fail.
        s.db().execute(QStringLiteral("alter table t_SKrec rename to t_SKrec_moved"));
        // The delete question is answered yes, so the delete is tried and fails.
        s.messages.answer(1);
        form.tbDelClick();
        QCOMPARE(s.messages.shown().last(), (QPair<QString, int>{"删除操作失败，请检查数据连接... ", 3}));
        // The list still holds its five rows.
        QCOMPARE(form.QryTable->rowCount(), 5);

        s.messages.clear();
        form.RefreshList();
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"打开操作失败，请检查数据连接... ", 3}}));
        // The failed list stays closed and the count panel is blank.
        QVERIFY(!form.QryTable->isOpen());
        QCOMPARE(form.StatusPanels[2]->text(), QString());
        // On the closed list 删除 shows nothing and 修改 reports the empty table, so only two messages
        // were shown in all.
        form.tbDelClick();
        form.tbEditClick();
        QCOMPARE(s.messages.shown().size(), 2);
        QCOMPARE(s.messages.shown().last(), (QPair<QString, int>{"此表为空，没有记录需要修改！", 3}));
        // The table gets its name back.
        s.db().execute(QStringLiteral("alter table t_SKrec_moved rename to t_SKrec"));
    }

    // A search typed but not yet run is run before 修改 or 删除 acts, so they act on the
    // row the user sees; and an editor saves into the record its boxes came from even
    // when its list moved underneath.
    void actionsActOnTheRecordShown()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        Manager form;
        listEverything(form);
        // The list stands on B9 when the search is typed.
        form.tbLastClick();
        form.ComboBox1->setCurrentIndex(2);
        // Setting the text only schedules the search.
        form.Edit1->setText(QStringLiteral("A1"));   // the search waits for typing to pause
        QString loaded;
        {
            DialogScript script([&](QDialog* d) {
                loaded = Boxes(qobject_cast<RecordEditor*>(d)).edtOldcode->text();
                return int(QDialog::Rejected);
            });
            // 修改 first runs the pending search, so the editor loads A1, the only line left, not
            // B9.
            form.tbEditClick();
        }
        QCOMPARE(loaded, QStringLiteral("A1"));

        form.Edit1->setText(QStringLiteral("B9"));
        s.messages.answer(1);
        // 删除 likewise runs the search for B9 first, then asks about it and deletes it.
        form.tbDelClick();
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("真的要删除当前") + DateText::of(kToday.addDays(1)) +
                                                 QStringLiteral("日的收付款记录吗？")});
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select count(*) from t_SKrec where F_OldCode = ?"),
                                          QStringLiteral("B9"))).toInt(), 0);
        QCOMPARE(receiptCount(s.db()), 4);

        Pane pane(s.db());
        pane.list.last();
        // The id of the line the editor is about to load.
        const qint64 shown = pane.list.field(QStringLiteral("F_ID")).toLongLong();
        PaneEditor editor(&pane.list, 1, QString());
        editor.SetEditMode(1);
        editor.LoadRecordFields(1);
        // The pane moves to its first row after loading, yet the save must go into the line the
        // boxes came from.
        pane.list.first();
        editor.edtOldcode->setText(QStringLiteral("edited"));
        editor.Button1Click();
        QCOMPARE(stored(s.db(), QStringLiteral("F_OldCode"), shown), QStringLiteral("edited"));
        // Exactly one line took the edit.
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select count(*) from t_SKrec where F_OldCode = ?"),
                                          QStringLiteral("edited"))).toInt(), 1);
    }

    // Amount boxes take numbers only, four decimals at most; Enter moves on, Ctrl+S
    // saves, Esc cancels.
    void editorTypingAndKeys()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        Pane pane(s.db());
        PaneEditor editor(&pane.list, 1, QString());
        editor.SetEditMode(0);
        editor.LoadRecordFields(0);
        // Unticked, so Ctrl+S closes the editor after saving.
        editor.CheckBox1->setChecked(false);
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // The editor opens with focus on the date.
        QCOMPARE(QApplication::focusWidget(), editor.dtpDate);
        editor.edtOldcode->setFocus();
        QTest::keyClick(editor.edtOldcode, Qt::Key_Return);
        QWidget* focus = QApplication::focusWidget();
        // Enter moves on to the due amount box, or to the inner widget that box contains.
        QVERIFY(focus == editor.ceYSprice || focus->parentWidget() == editor.ceYSprice);
        editor.ceYSprice->selectAll();
        QTest::keyClicks(editor.ceYSprice, QStringLiteral("1a2,3.456789x"));
        // Letters and the comma are dropped, and decimals beyond four are cut: "1a2,3.456789x"
        // gives 123.4567.
        QCOMPARE(editor.ceYSprice->value(), 123.4567);
        // No date that would read back as unset can be entered.
        editor.dtpDate->setDate(QDate(26, 12, 4));
        editor.dtpSKdate->setDate(QDate(1900, 8, 14));
        // Both dates, the year-26 one and the 1900 one, are raised to the same lowest date,
        // 1901-08-14.
        QCOMPARE(editor.dtpDate->date(), QDate(1901, 8, 14));
        QCOMPARE(editor.dtpSKdate->date(), QDate(1901, 8, 14));
        editor.memo1->setFocus();
        QTest::keyClicks(editor.memo1, QStringLiteral("a"));
        // In the remarks box Return makes a new line rather than moving on.
        QTest::keyClick(editor.memo1, Qt::Key_Return);
        QTest::keyClicks(editor.memo1, QStringLiteral("b"));
        QCOMPARE(editor.memo1->toPlainText(), QStringLiteral("a\nb"));
        // Ctrl+S saves and closes, even with focus in the remarks box.
        QTest::keyClick(editor.memo1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // The saved line is found by its remarks and its amount checked.
        QCOMPARE(s.db()
                     .scalar(SqlBuilder(QStringLiteral("select F_YSprice from t_SKrec where F_memo1 = ?"), QStringLiteral("a\nb")))
                     .toDouble(),
                 123.4567);

        PaneEditor other(&pane.list, 1, QString());
        other.SetEditMode(0);
        other.LoadRecordFields(0);
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Esc closes the second editor without saving: five seeded lines plus the one saved make
        // six.
        QTest::keyClick(other.dtpDate, Qt::Key_Escape);
        QVERIFY(!other.isVisible());
        QCOMPARE(receiptCount(s.db()), 6);
    }

    // The contract summary beside the pane editor's boxes; unset begin and end dates
    // leave their lines out.
    void contractSummary()
    {
        TestSession s(QStringLiteral("sqlite"));
        seed(s.db());
        RecordSet contracts(&s.db());
        contracts.open(QStringLiteral("select * from Contract order by F_cltID"));
        // Each item of contract 1 is a line of its own after a leading empty line, with two spaces
        // in front; the amount is shown as stored, and the unset end date leaves its line out.
        const QStringList first{"", "  合同编号:HT-001", "  合同名称:北京大楼", "  合同类型:\\\\工程", "  业 务 员:张伟",
                                "  签订日期:2024-03-01", "  合同金额:120000.5", "  币种:人民币", "  开始日期:2024-03-05",
                                "  甲方单位:甲方", "  乙方单位:乙方", "  合同状态:执行中"};
        QCOMPARE(ContractSummaryText(contracts), first.join(QLatin1Char('\n')));
        // Contract 2 has unset begin and end dates, so neither line appears.
        contracts.next();
        QVERIFY(!ContractSummaryText(contracts).contains(QStringLiteral("开始日期")));
        QVERIFY(!ContractSummaryText(contracts).contains(QStringLiteral("截止日期")));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in turn.
QTEST_MAIN(TestReceipts)
#include "tst_receipts.moc"
