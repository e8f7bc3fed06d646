// The advanced contract query and the contract picker: the rows each condition finds,
// the data scope, the dialog's defaults and keys; the picker's list, value list, layout,
// pop-up menu and what it gives back to the record editors.
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayoutStore.h"
#include "app/PubUnit.h"
#include "app/TreeCodes.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/ValueList.h"
#include "contracts/uDLGcontractCX.h"
#include "contracts/uDlgContractXz.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/RecordSet.h"
#include "tests/masterdata/MasterFixtures.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The date text the seeded rows carry wherever a date is unset; date ranges leave such rows out,
// and the picker gives such dates back empty.
const QString kUnset = QStringLiteral("1900-08-14");

// One seeded contract: key goes to F_cltID, archived to F_GDflag, zf1 and rq1 to the first custom
// text and custom date, and price to F_totalPrice. seedContracts adds the currency 人民币 to every
// row.
struct Contract {
    int key;
    const char *code, *name, *type, *emp, *date, *begin, *end, *status, *memo1, *memo2, *client1, *client2, *dept;
    int archived;
    const char *zf1, *rq1;
    double price;
};

// Every condition has a row that meets it and a row that nearly does.
const Contract kContracts[] = {
    {11, "HT-2024-001", "办公楼工程", "\\\\工程", "张伟", "2024-03-10", "2024-04-01", "2024-12-31", "执行中",
     "主体结构施工", "", "甲建筑公司", "乙贸易公司", "工程部", 0, "A区", "2024-05-01", 100000.5},
    {12, "HT-2024-002", "O'Brien咨询合同", "\\\\工程\\子", "李娜", "2024-06-15", "1900-08-14", "1900-08-14",
     "已完成", "咨询", "延期交付", "O'Brien公司", "", "销售部", 1, "", "1900-08-14", 2000},
    {13, "HT-2023-010", "材料采购", "\\\\工程队", "张三丰", "2023-11-20", "2023-12-01", "2024-06-30", "未执行", "",
     "", "丙公司", "甲建筑公司", "采购部", 0, "B区", "2023-12-15", 300},
    {14, "XHT-2024-003", "设备采购", "\\\\采购", "王五", "2024-07-01", "2024-07-01", "2025-06-30", "执行中",
     "设备安装", "质量问题", "", "乙贸易公司", "工程部", 1, "", "1900-08-14", 40},
    {15, "ht-2024-004", "运维服务", "", "张伟", "2024-01-31", "2024-02-01", "1900-08-14", "暂停", "", "", "", "",
     "销售部", 0, "", "1900-08-14", 5},
};

// Inserts the five contracts and builds the category tree that the dialog's category picker shows.
void seedContracts(Database& db)
{
    for (const Contract& c : kContracts)
        db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_type, F_empName, "
                                             "F_date, F_beginDate, F_endDate, F_status, F_memo1, F_memo2, F_client1, "
                                             "F_client2, F_dept, F_GDflag, F_ZF1, F_RQ1, F_totalPrice, F_priceUnit) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              c.key, c.code, c.name, c.type, c.emp, c.date, c.begin, c.end, c.status, c.memo1, c.memo2,
                              c.client1, c.client2, c.dept, c.archived, c.zf1, c.rq1, c.price, "人民币"));
    // Each node is given as code, name and full path. 001001 sits under 001, so \\工程\子 is a
    // descendant of \\工程, while 002 \\工程队 only shares its opening text.
    seedTree(db, QStringLiteral("type"),
             {{"001", "工程", "\\\\工程"}, {"001001", "子", "\\\\工程\\子"}, {"002", "工程队", "\\\\工程队"},
              {"003", "采购", "\\\\采购"}});
}

// Reads F_code from every row in the record set's own order, so the picker tests also check the
// order.
QStringList codes(const RecordSet& rs)
{
    QStringList out;
    const int c = rs.fieldIndex(QStringLiteral("F_code"));
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, c);
    return out;
}

// Sorts the codes because the advanced query has no ordering. QStringList::sort is case-sensitive,
// so upper-case codes come first: HT-2023-010, HT-2024-001, HT-2024-002, XHT-2024-003,
// ht-2024-004.
QStringList sortedCodes(Database& db, const SqlBuilder& statement)
{
    RecordSet rs(&db);
    rs.open(statement);
    QStringList out = codes(rs);
    out.sort();
    return out;
}

// Walks the whole tree and returns the first item below the top level whose path equals the given
// text, or nullptr when there is none.
QTreeWidgetItem* nodeOfPath(QTreeWidget* tree, const QString& path)
{
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->parent() && TreeNodePath(*it, 1) == path) return *it;
    return nullptr;
}

// Reads only yyyy-MM-dd; any other text gives an invalid QDate.
QDate day(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// Sets the dialog's controls from a table row: control name -> text. "archive" names the
// radio button to choose, "range<n>" gives "from|to" (an empty side stays unchecked),
// "pick:cbeType" chooses a category path with the category picker.
void fillConditions(TDLGcontractCX& d, const QVariantMap& settings)
{
    // QVariantMap iterates its keys in sorted order, so the settings are applied alphabetically
    // (archive, then edtcode, then range0), not in the order a row lists them.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const QString key = it.key();
        const QString text = it.value().toString();
        if (key == QLatin1String("archive")) {
            // The text is the object name of a radio button; a name that does not exist gives a
            // null pointer here.
            d.findChild<QRadioButton*>(text)->setChecked(true);
        } else if (key.startsWith(QLatin1String("range"))) {
            // "range2" gives index 2. The box is clicked once, which ticks it only because the
            // dialog opens with every range unticked.
            const int i = key.mid(5).toInt();
            d.cbRange[i]->click();
            const QString from = text.section(QLatin1Char('|'), 0, 0);
            const QString to = text.section(QLatin1Char('|'), 1, 1);
            // The checkbox of a date edit marks whether that end is used. "|2024-01-31" leaves the
            // start unchecked, meaning no lower bound, and checks the end with 31 January.
            d.dtpFrom[i]->setChecked(!from.isEmpty());
            if (!from.isEmpty()) d.dtpFrom[i]->setDate(day(from));
            d.dtpTo[i]->setChecked(!to.isEmpty());
            if (!to.isEmpty()) d.dtpTo[i]->setDate(day(to));
        } else if (key == QLatin1String("pick:cbeType")) {
            // Answers only the category picker: it selects the node with the given path and
            // confirms it. Any other dialog that opens meanwhile is rejected.
            DialogScript picker([&](QDialog* dlg) {
                auto* tree = qobject_cast<TFrmTreeCodeMan*>(dlg);
                if (!tree) return int(QDialog::Rejected);
                tree->tvTree->setCurrentItem(nodeOfPath(tree->tvTree, text));
                tree->btnOKClick();
                return tree->result();
            });
            d.cbeTypeButtonClick();
            // Proves the picked node's path reached the category box before the query runs.
            QCOMPARE(d.cbeType->text(), text);
        } else if (auto* line = d.findChild<QLineEdit*>(key)) {
            line->setText(text);
        } else if (auto* combo = d.findChild<QComboBox*>(key)) {
            combo->setEditText(text);
        } else if (auto* memo = d.findChild<QPlainTextEdit*>(key)) {
            memo->setPlainText(text);
        } else {
            QFAIL(qPrintable(QStringLiteral("no control ") + key));
        }
    }
}

// Fields of a picked contract as one comparable text.
QString describe(const PickedContract& p)
{
    // Joins the fields in a fixed order with '|' and prints the price with two decimals, so
    // 100000.5 becomes "100000.50".
    return QStringList{QString::number(p.cltId), p.code, p.name, p.type, p.date, QString::number(p.totalPrice, 'f', 2),
                       p.priceUnit, p.beginDate, p.endDate, p.dept, p.status, p.empName}
        .join(QLatin1Char('|'));
}

}  // namespace

class TestContractQuery : public QObject {
    Q_OBJECT
private slots:
    void advancedQueryFindsExactlyTheRows_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("depts");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("expected");
        using M = QVariantMap;
        // All five codes in sortedCodes order, which is the expectation whenever no condition
        // narrows the result.
        const QStringList all{"HT-2023-010", "HT-2024-001", "HT-2024-002", "XHT-2024-003", "ht-2024-004"};
        for (const QString& e : testEngines()) {
            auto row = [&](const char* name, const QString& oper = QStringLiteral("admin"), int scope = 0,
                           const QString& depts = {}) -> QTestData& {
                return QTest::newRow(qPrintable(e + QStringLiteral(": ") + QString::fromUtf8(name)))
                       << e << oper << scope << depts;
            };
            row("no condition") << M{} << all;
            // The code matches at its start, ignoring letter case: ht-2024-004 is found, but
            // XHT-2024-003 is not, since it only contains HT-2024.
            row("number begins with, in any case")
                << M{{"edtcode", "HT-2024"}} << QStringList{"HT-2024-001", "HT-2024-002", "ht-2024-004"};
            // The spaces around 采购 do not prevent a match; none of the names has spaces, yet 材料采购
            // and 设备采购 are both found.
            row("name contains") << M{{"edtName", " 采购 "}} << QStringList{"HT-2023-010", "XHT-2024-003"};
            row("name with a quote") << M{{"edtName", "o'brien"}} << QStringList{"HT-2024-002"};
            // Typed text matches any path that begins with it, so the namesake \\工程队 (HT-2023-010)
            // is found; the picked category in the next row is not.
            row("typed category begins alike")
                << M{{"cbeType", "\\\\工程"}} << QStringList{"HT-2023-010", "HT-2024-001", "HT-2024-002"};
            row("picked category takes itself and what is below, not its namesake")
                << M{{"pick:cbeType", "\\\\工程"}} << QStringList{"HT-2024-001", "HT-2024-002"};
            // 张 matches 张伟 (rows 11 and 15) and 张三丰 (row 13).
            row("salesperson begins with")
                << M{{"cbbempname", "张"}} << QStringList{"HT-2023-010", "HT-2024-001", "ht-2024-004"};
            row("main content contains") << M{{"Memo1", "施工"}} << QStringList{"HT-2024-001"};
            row("anomalies contain") << M{{"Memo2", "延期"}} << QStringList{"HT-2024-002"};
            // Only the first party is searched: row 14 has 乙贸易公司 as its second party and an empty
            // first party, so it is not found.
            row("party A contains")
                << M{{"cbeClient1", "公司"}} << QStringList{"HT-2023-010", "HT-2024-001", "HT-2024-002"};
            row("party B contains") << M{{"cbeClient2", "甲建筑"}} << QStringList{"HT-2023-010"};
            row("status begins with") << M{{"cbbStatus", "执行"}} << QStringList{"HT-2024-001", "XHT-2024-003"};
            row("department begins with") << M{{"cbbDept", "工程"}} << QStringList{"HT-2024-001", "XHT-2024-003"};
            row("custom text contains") << M{{"edtZF1", "区"}} << QStringList{"HT-2023-010", "HT-2024-001"};
            row("archived") << M{{"archive", "rbArchived"}} << QStringList{"HT-2024-002", "XHT-2024-003"};
            row("not archived")
                << M{{"archive", "rbNotArchived"}} << QStringList{"HT-2023-010", "HT-2024-001", "ht-2024-004"};
            // The end day is included: row 15, signed on 2024-01-31 itself, is listed along with
            // row 13 from 2023.
            row("signing date up to a day, that day included")
                << M{{"range0", "|2024-01-31"}} << QStringList{"HT-2023-010", "ht-2024-004"};
            row("signing date between")
                << M{{"range0", "2024-03-01|2024-06-30"}} << QStringList{"HT-2024-001", "HT-2024-002"};
            // Range 1 checks the begin date. Row 12's unset 1900-08-14 is earlier than the bound
            // but is still left out.
            row("contract date up to a day leaves unset dates out")
                << M{{"range1", "|2024-03-31"}} << QStringList{"HT-2023-010", "ht-2024-004"};
            row("contract date from a day") << M{{"range1", "2024-06-01|"}} << QStringList{"XHT-2024-003"};
            row("first custom date up to a day") << M{{"range2", "|2024-12-31"}}
                                                 << QStringList{"HT-2023-010", "HT-2024-001"};
            // A range that is ticked but has both ends unchecked narrows nothing.
            row("ticked range with both ends open") << M{{"range0", "|"}} << all;
            // HT at the start keeps 11, 12, 13 and 15; not archived drops 12; signed from
            // 2024-01-01 drops 13, whose date is 2023-11-20.
            row("several conditions together")
                << M{{"edtcode", "HT"}, {"archive", "rbNotArchived"}, {"range0", "2024-01-01|"}}
                << QStringList{"HT-2024-001", "ht-2024-004"};
            row("own contracts only", QStringLiteral("张伟"), 1) << M{} << QStringList{"HT-2024-001", "ht-2024-004"};
            row("own contracts with a condition", QStringLiteral("张伟"), 1)
                << M{{"edtName", "服务"}} << QStringList{"ht-2024-004"};
            // Rows 11 and 14 are in 工程部. Row 14 is archived but still listed, because the default
            // "all" choice applies no archive filter.
            row("listed departments only", QStringLiteral("op2"), 2, QStringLiteral("'工程部','O''Neil部'"))
                << M{} << QStringList{"HT-2024-001", "XHT-2024-003"};
            row("no department listed: nothing", QStringLiteral("op2"), 2, QString()) << M{} << QStringList{};
        }
    }
    void advancedQueryFindsExactlyTheRows()
    {
        QFETCH(QString, engine);
        QFETCH(QString, oper);
        QFETCH(int, scope);
        QFETCH(QString, depts);
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, expected);
        // Opens a session on the engine with the given operator, scope and department list; the
        // contracts are seeded after that.
        TestSession s(engine, oper, scope, depts);
        seedContracts(s.db());
        TDLGcontractCX d;
        SqlBuilder statement;
        {
            // The script runs when BuildContractQuery shows the dialog. It fills the conditions
            // and clicks the query button, whose result decides whether a statement comes back.
            DialogScript play([&](QDialog* dlg) {
                if (dlg != &d) return int(QDialog::Rejected);
                fillConditions(d, settings);
                d.Button1->click();
                return d.result();
            });
            statement = d.BuildContractQuery();
        }
        QVERIFY(!statement.isEmpty());
        // Callers receive the statement without an ordering, which is why the codes are compared
        // after sorting.
        QVERIFY(!statement.sql().contains(QLatin1String("order by"), Qt::CaseInsensitive));
        QCOMPARE(sortedCodes(s.db(), statement), expected);
        // None of the conditions may raise a message box.
        QVERIFY(s.messages.shown().isEmpty());
    }

    void dialogStartsEmptyWithTheCurrentMonth()
    {
        TestSession s(QStringLiteral("sqlite"), QStringLiteral("张伟"), 1);
        // Custom captions 1 to 5 label the text fields, and captions 9 to 11 label date ranges 2
        // to 4. So range 2 reads 项9 and range 4 reads 项11.
        for (int i = 1; i <= 11; ++i) KeyValues[i] = QStringLiteral("项") + QString::number(i);
        TDLGcontractCX d;
        d.FormShow();
        QCOMPARE(d.windowTitle(), QStringLiteral("合同查询对话框"));
        const QDate today = QDate::currentDate();
        for (int i = 0; i < ContractQuery::DateColumnCount; ++i) {
            QVERIFY(!d.cbRange[i]->isChecked());
            QVERIFY(!d.dtpFrom[i]->isEnabled());
            QVERIFY(!d.dtpTo[i]->isEnabled());
            // Each date end starts checked but disabled: the start is the first day of this month
            // and the end is today.
            QVERIFY(d.dtpFrom[i]->isChecked());
            QVERIFY(d.dtpTo[i]->isChecked());
            QCOMPARE(d.dtpFrom[i]->date(), QDate(today.year(), today.month(), 1));
            QCOMPARE(d.dtpTo[i]->date(), today);
        }
        d.cbRange[1]->click();   // ticking enables both pickers, unticking disables them
        QVERIFY(d.dtpFrom[1]->isEnabled() && d.dtpTo[1]->isEnabled());
        d.cbRange[1]->click();
        QVERIFY(!d.dtpFrom[1]->isEnabled() && !d.dtpTo[1]->isEnabled());

        QCOMPARE(d.lblZF[0]->text(), QStringLiteral("项1："));
        QCOMPARE(d.lblZF[4]->text(), QStringLiteral("项5："));
        QCOMPARE(d.cbRange[0]->text(), QStringLiteral("签订日期：自"));
        QCOMPARE(d.cbRange[1]->text(), QStringLiteral("合同日期：自"));
        QCOMPARE(d.cbRange[2]->text(), QStringLiteral("项9：自"));
        QCOMPARE(d.cbRange[4]->text(), QStringLiteral("项11：自"));
        QVERIFY(d.rbAll->isChecked());
        // An operator limited to own contracts sees only his name, fixed.
        QCOMPARE(d.cbbempname->currentText(), QStringLiteral("张伟"));
        QVERIFY(!d.cbbempname->isEnabled());
        // Clears the captions so later tests see the defaults.
        for (int i = 1; i <= 11; ++i) KeyValues[i].clear();

        // Closed without querying: nothing to show.
        DialogScript play([&](QDialog*) {
            d.edtcode->setText(QStringLiteral("HT"));
            d.Button2->click();
            return d.result();
        });
        QVERIFY(d.BuildContractQuery().isEmpty());
    }

    void salespersonAndStatusBoxesOfferEveryValueAndKeepTheText()
    {
        TestSession s(QStringLiteral("sqlite"));
        TDLGcontractCX d;
        d.FormShow();
        d.cbbempname->setEditText(QStringLiteral("王"));
        // Entering the box loads every distinct non-empty salesperson name from the code table,
        // while the text being typed stays as it was.
        d.cbbempnameEnter();
        QStringList items;
        for (int i = 0; i < d.cbbempname->count(); ++i) items << d.cbbempname->itemText(i);
        items.sort();
        QStringList expected = s.dm().QueryList(SqlBuilder(
            QStringLiteral("select distinct F_name from t_code where F_type = ? and F_name <> ''"), "empname"));
        expected.sort();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(items, expected);
        QCOMPARE(d.cbbempname->currentText(), QStringLiteral("王"));
        d.cbbStatus->setEditText(QStringLiteral("执行"));
        d.cbbStatusEnter();
        // The status box offers five fixed statuses after Enter, again keeping the typed text.
        QCOMPARE(d.cbbStatus->count(), 5);
        QCOMPARE(d.cbbStatus->currentText(), QStringLiteral("执行"));
    }

    void keysOfTheQueryDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("accepted");
        // Ctrl+S accepts the dialog and runs the query; Esc rejects it, and then no statement is
        // built.
        QTest::newRow("Ctrl+S queries") << int(Qt::Key_S) << int(Qt::ControlModifier) << true;
        QTest::newRow("Esc closes") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    }
    void keysOfTheQueryDialog()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, accepted);
        TestSession s(QStringLiteral("sqlite"));
        seedContracts(s.db());
        TDLGcontractCX d;
        SqlBuilder statement;
        QString problem;
        {
            // Real key events need the dialog on screen and focused, so the script shows it, waits
            // for it to appear, and records the first problem it meets instead of failing inside
            // the dialog's loop.
            DialogScript play([&](QDialog*) {
                auto fail = [&](const char* what) {
                    problem = QString::fromUtf8(what);
                    return int(QDialog::Rejected);
                };
                d.show();
                if (!QTest::qWaitForWindowExposed(&d)) return fail("not shown");
                d.activateWindow();
                d.edtName->setFocus();
                QApplication::processEvents();
                // Enter moves on as Tab does, except in the memos.
                QTest::keyClick(d.edtName, Qt::Key_Return);
                if (QApplication::focusWidget() != d.edtcode) return fail("Enter did not move on");
                QTest::keyClicks(d.edtcode, QStringLiteral("HT-2023"));
                d.Memo1->setFocus();
                // In a memo, Enter stays put and inserts a newline.
                QTest::keyClick(d.Memo1, Qt::Key_Return);
                if (QApplication::focusWidget() != d.Memo1 || d.Memo1->toPlainText() != QStringLiteral("\n"))
                    return fail("Enter left the memo");
                // Clears the newline so the memo adds no condition to the query.
                d.Memo1->clear();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                // A dialog still open after the key counts as a failure; otherwise its own result
                // is passed on.
                return d.isVisible() ? fail("still open") : d.result();
            });
            statement = d.BuildContractQuery();
        }
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(d.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(statement.isEmpty(), !accepted);
        // Only the typed code HT-2023 narrows the result, so row 13 alone is found.
        if (accepted) QCOMPARE(sortedCodes(s.db(), statement), QStringList{"HT-2023-010"});
    }

    void pickerOffersEveryContractAndGivesItsFields_data() { addEngineRows(); }
    void pickerOffersEveryContractAndGivesItsFields()
    {
        QFETCH(QString, engine);
        // An operator limited to his own contracts still picks among all of them,
        // archived ones included.
        TestSession s(engine, QStringLiteral("张伟"), 1);
        seedContracts(s.db());
        PickedContract picked;
        QStringList offered;
        QString title;
        int current = -1;
        DialogScript play([&](QDialog* dlg) {
            auto* p = qobject_cast<TDlgContractXz*>(dlg);
            if (!p) return int(QDialog::Rejected);
            title = p->windowTitle();
            offered = codes(*p->QryTable);
            current = p->QryTable->fieldInt(QStringLiteral("F_cltID"));
            p->QryTable->locate(QStringLiteral("F_code"), QStringLiteral("HT-2024-002"));
            p->BitBtn1->click();
            return p->result();
        });
        // The first argument is the editor's current contract key, and the key of the picked row
        // comes back.
        QCOMPARE(PickContract(13, 1, &picked), 12);
        QCOMPARE(title, QStringLiteral("合同档案记录选择"));
        // The picker lists codes in order ignoring letter case, so ht-2024-004 sits between the
        // HT-2024 codes and XHT.
        QCOMPARE(offered, (QStringList{"HT-2023-010", "HT-2024-001", "HT-2024-002", "ht-2024-004", "XHT-2024-003"}));
        QCOMPARE(current, 13);   // the editor's contract is offered first
        // Unset dates come back empty.
        QCOMPARE(describe(picked), QStringLiteral("12|HT-2024-002|O'Brien咨询合同|\\\\工程\\子|2024-06-15|2000.00|人民币|||"
                                                  "销售部|已完成|李娜"));

        // Another contract, with every date set.
        DialogScript again([&](QDialog* dlg) {
            auto* p = static_cast<TDlgContractXz*>(dlg);
            p->QryTable->locate(QStringLiteral("F_code"), QStringLiteral("HT-2024-001"));
            // A double-click on the grid takes the current row just as the OK button does.
            emit p->DBGridEh1->doubleClicked(p->DBGridEh1->currentIndex());
            return p->result();
        });
        QCOMPARE(PickContract(0, 4, &picked), 11);
        QCOMPARE(describe(picked), QStringLiteral("11|HT-2024-001|办公楼工程|\\\\工程|2024-03-10|100000.50|人民币|"
                                                  "2024-04-01|2024-12-31|工程部|执行中|张伟"));
        QVERIFY(s.messages.shown().isEmpty());
    }

    void pickerEmptyListAndCancel_data() { addEngineRows(); }
    void pickerEmptyListAndCancel()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedContracts(s.db());
        PickedContract picked;
        picked.cltId = 99;
        picked.name = QStringLiteral("unchanged");
        {
            // OK on a list that holds nothing: key 0, nothing given.
            DialogScript play([&](QDialog* dlg) {
                auto* p = static_cast<TDlgContractXz*>(dlg);
                p->edtCode->setText(QStringLiteral("no such contract"));
                p->RefreshPickList();
                // A list that still has rows makes the script return -1, which makes the check
                // below fail.
                if (!p->QryTable->isEmpty()) return -1;
                p->BitBtn1Click();
                return p->result();
            });
            QCOMPARE(PickContract(12, 2, &picked), 0);
        }
        // When nothing is picked the caller's struct keeps every field it had.
        QCOMPARE(picked.cltId, 99);
        QCOMPARE(picked.name, QStringLiteral("unchanged"));
        {
            // Cancelled: the key the editor had, nothing given.
            DialogScript play([&](QDialog* dlg) {
                auto* p = static_cast<TDlgContractXz*>(dlg);
                p->QryTable->locate(QStringLiteral("F_code"), QStringLiteral("HT-2024-001"));
                p->BitBtn2->click();
                return p->result();
            });
            // Cancel returns the key the editor passed in, not the key of the row under the
            // cursor.
            QCOMPARE(PickContract(12, 3, &picked), 12);
        }
        QCOMPARE(picked.cltId, 99);
        QCOMPARE(picked.name, QStringLiteral("unchanged"));
        QVERIFY(s.messages.shown().isEmpty());
    }

    void pickerFilters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("kind");       // index of the list kind box
        QTest::addColumn<QString>("value");  // empty: "全部"
        QTest::addColumn<QStringList>("expected");
        for (const QString& e : testEngines()) {
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(e + QStringLiteral(": ") + QString::fromUtf8(name))) << e;
            };
            // The code matches anywhere and ignores letter case: T-2024 is found in XHT-2024-003
            // and in ht-2024-004, but not in HT-2023-010.
            row("number contains, unlike the query dialog")
                << "T-2024" << "" << "" << 0 << ""
                << QStringList{"HT-2024-001", "HT-2024-002", "ht-2024-004", "XHT-2024-003"};
            row("name with a quote") << "" << "O'BRIEN" << "" << 0 << "" << QStringList{"HT-2024-002"};
            row("main content") << "" << "" << "安装" << 0 << "" << QStringList{"XHT-2024-003"};
            row("status value") << "" << "" << "" << 0 << "执行中" << QStringList{"HT-2024-001", "XHT-2024-003"};
            row("salesperson value") << "" << "" << "" << 1 << "张伟" << QStringList{"HT-2024-001", "ht-2024-004"};
            // Department 工程部 keeps rows 11 and 14, and the name 采购 narrows that to 14; row 13 is a
            // 采购 contract but sits in 采购部.
            row("department value and a name")
                << "" << "采购" << "" << 2 << "工程部" << QStringList{"XHT-2024-003"};
            row("all values") << "HT-2024" << "" << "" << 2 << ""
                              << QStringList{"HT-2024-001", "HT-2024-002", "ht-2024-004", "XHT-2024-003"};
        }
    }
    void pickerFilters()
    {
        QFETCH(QString, engine);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, memo);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        // The scope-2 operator's only department, 财务部, has no contracts, yet the picker lists
        // every row, so the scope does not limit it.
        TestSession s(engine, QStringLiteral("op2"), 2, QStringLiteral("'财务部'"));
        seedContracts(s.db());
        TDlgContractXz p;
        p.cbbListType->setCurrentIndex(kind);
        p.cbbListTypeChange();
        QCOMPARE(p.vleList->title(), ContractQuery::pickValueKindCaptions().at(kind));
        // The first entry of every value list is 全部 with key "0", which means no value filter.
        QCOMPARE(p.vleList->valueAt(0), QStringLiteral("全部"));
        QCOMPARE(p.vleList->keyAt(0), QStringLiteral("0"));
        if (kind == 2) QCOMPARE(p.vleList->rowCount(), 6);   // every department, whatever the scope
        if (!value.isEmpty()) {
            // chooseValue fails when the value is not offered, so a misspelt value stops the row
            // here.
            QVERIFY(p.vleList->chooseValue(value));
            p.vleListClick();
        }
        p.edtCode->setText(code);
        p.edtName->setText(name);
        p.edtMemo1->setText(memo);
        p.sbFindClick();
        QCOMPARE(codes(*p.QryTable), expected);
        QVERIFY(s.messages.shown().isEmpty());
    }

    // Checks that typing and the value list refresh the picker on their own.
    void pickerListFollowsTypingAndTheValueList()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedContracts(s.db());
        TDlgContractXz p;
        p.FillValueList(ContractQuery::pickValueListStatement(1), 1);
        QCOMPARE(p.QryTable->rowCount(), 5);
        p.edtName->setText(QStringLiteral("采购"));
        // QTRY_COMPARE retries until the list follows the typed name: 材料采购 and 设备采购.
        QTRY_COMPARE(p.QryTable->rowCount(), 2);
        // Another kind starts again from "全部" and keeps the typed filters.
        QVERIFY(p.vleList->chooseValue(QStringLiteral("未执行")));
        p.vleListClick();
        QCOMPARE(codes(*p.QryTable), QStringList{"HT-2023-010"});
        p.cbbListType->setCurrentIndex(2);
        // Switching the kind resets the list to 全部, dropping the chosen status, while the typed
        // name still keeps two rows.
        p.Button1Click();
        QVERIFY(!p.vleList->chosenValue());
        QCOMPARE(p.QryTable->rowCount(), 2);
        // The left panel hides and shows again.
        QVERIFY(!p.pnlLeft->isHidden());
        // Each call toggles the left panel.
        p.SpeedButton4Click();
        QVERIFY(p.pnlLeft->isHidden());
        p.SpeedButton4Click();
        QVERIFY(!p.pnlLeft->isHidden());
    }

    void pickerLayoutIsShippedAndSaved()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedContracts(s.db());
        // The shipped layout has the main list's columns up to the archive flag.
        const QList<GridColumn> stored = GridLayoutStore::read(s.db(), QStringLiteral("dlgcontractxz"));
        QStringList fields, titles;
        for (const GridColumn& c : stored) {
            fields << c.fieldName;
            titles << c.title;
        }
        QCOMPARE(fields.first(), QStringLiteral("F_code"));
        QCOMPARE(fields.last(), QStringLiteral("F_GDflag"));
        QCOMPARE(fields.size(), 18);
        QCOMPARE(titles.mid(0, 3), (QStringList{"合同编号", "合同名称", "合同类型"}));

        TDlgContractXz p;
        DBGridEh* grid = p.DBGridEh1;
        int columns = 0;
        QString lastTitle, amount;
        DialogScript play([&](QDialog*) {
            columns = grid->columnTotal();
            lastTitle = grid->gridColumn(17).title;
            // The first row is HT-2023-010, whose price 300 shows in column 5 as "300.00".
            amount = grid->cellText(0, 5);
            return int(QDialog::Rejected);
        });
        // The script rejects the dialog, so the null pointer for the picked fields is never
        // written.
        p.PickContract(0, 1, nullptr);
        QCOMPARE(columns, 18);
        QCOMPARE(lastTitle, QStringLiteral("归档"));
        QCOMPARE(amount, QStringLiteral("300.00"));   // amounts in the money format

        // "保存当前设置" asks first; only yes writes.
        QList<QAction*> entries = p.pmGrid->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0)->text(), QStringLiteral("显示字段列表"));
        QCOMPARE(entries.at(1)->text(), QStringLiteral("保存当前设置"));
        GridColumn name = grid->gridColumn(1);
        name.width = 321;
        grid->setGridColumn(1, name);
        // The same question is asked both times. With the answer 2 the stored width stays as
        // shipped; with 1 the new width of 321 is written.
        s.messages.answer(2);
        entries.at(1)->trigger();
        QCOMPARE(GridLayoutStore::read(s.db(), QStringLiteral("dlgcontractxz")).at(1).width, stored.at(1).width);
        s.messages.answer(1);
        entries.at(1)->trigger();
        QCOMPARE(s.messages.texts(), (QStringList{"真的要保存当前网格设置吗？", "真的要保存当前网格设置吗？"}));
        QCOMPARE(GridLayoutStore::read(s.db(), QStringLiteral("dlgcontractxz")).at(1).width, 321);
    }

    void pickerKeys()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedContracts(s.db());
        PickedContract picked;
        DialogScript play([&](QDialog* dlg) {
            auto* p = static_cast<TDlgContractXz*>(dlg);
            p->show();
            if (!QTest::qWaitForWindowExposed(p)) return int(QDialog::Rejected);
            p->activateWindow();
            p->edtCode->setFocus();
            QApplication::processEvents();
            p->edtCode->setText(QStringLiteral("XHT"));
            // F8 refreshes the list at once, without waiting, so the one XHT row is there
            // immediately.
            QTest::keyClick(p->edtCode, Qt::Key_F8);   // reads the list at once
            if (p->QryTable->rowCount() != 1) return -1;
            p->DBGridEh1->setFocus();
            // Enter on the grid takes the current row and closes the dialog, which returns key 14.
            QTest::keyClick(p->DBGridEh1, Qt::Key_Return);   // Enter on the list takes the row
            return p->isVisible() ? -2 : p->result();
        });
        QCOMPARE(PickContract(0, 1, &picked), 14);
        QCOMPARE(picked.code, QStringLiteral("XHT-2024-003"));

        DialogScript cancel([&](QDialog* dlg) {
            dlg->show();
            // Returning Accepted when the dialog fails to show or stays open makes the check for
            // 999 fail.
            if (!QTest::qWaitForWindowExposed(dlg)) return int(QDialog::Accepted);
            dlg->activateWindow();
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg, Qt::Key_Escape);
            return dlg->isVisible() ? int(QDialog::Accepted) : dlg->result();
        });
        // Esc cancels the picker, so the key passed in, 999, comes back unchanged.
        QCOMPARE(PickContract(999, 1, &picked), 999);
    }
};

// Builds a full GUI main, since the dialogs and widgets need a QApplication.
QTEST_MAIN(TestContractQuery)
#include "tst_contractquery.moc"
