// The contract browser of the main window as an operator uses it: what showing the
// window reads, every filter control, sorting, colours, keys, the batch changes, the
// panes, the contract reports, the editor's modes, the advanced query and the shrink.
#include "access/OperatorStore.h"
#include "access/Session.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/TreeCodes.h"
#include "app/PubUnit.h"
#include "app/report/uFrmReportGl.h"
#include "app/report/uFrmReportPreview.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/ValueList.h"
#include "masterdata/uDLGenterCaption.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/RecordSet.h"
#include "records/ChangeEditor.h"
#include "records/RecordEditor.h"
#include "shell/uFrmMain.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// One contract row for addContracts, read field by field into the insert: code, name, type, emp
// and dept fill F_code, F_name, F_type, F_empName and F_dept, and sf, gd, approver and status fill
// F_SFflag, F_GDflag, F_SHemp and F_status. The struct holds raw pointers, so whatever they point
// at must stay alive until addContracts has run.
struct C {
    const char *code, *name, *type, *emp, *dept;
    // Unless a row says otherwise, sf is 1 and gd is 0. In the tests, sf -1 marks the contract
    // that the payable choice of RadioGroup1 lists, and gd 1 marks an archived contract, which
    // stays hidden until CheckBox1 is ticked.
    int sf = 1, gd = 0;
    const char* approver = "";
    const char* status = "未执行";
};

// Contracts dated in their order, keys 1, 2, 3, ...
void addContracts(Database& db, const QList<C>& rows)
{
    // n is both the key F_cltID and the day of the month. The third row, for example, gets key 3,
    // date 2024-02-03, memo 'z'-3 = 'w' and price 300.0. Memos therefore fall as keys rise, which
    // the sort test relies on.
    int n = 0;
    for (const C& c : rows) {
        ++n;
        // The thirteen placeholders are bound in the order the arguments follow. Memo and price
        // are derived from n, not taken from the row.
        db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_type, F_empName, F_dept, "
                                             "F_date, F_SFflag, F_GDflag, F_SHemp, F_status, F_memo1, F_totalPrice) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              n, c.code, c.name, c.type, c.emp, c.dept,
                              QStringLiteral("2024-02-%1").arg(n, 2, 10, QLatin1Char('0')), c.sf, c.gd, c.approver,
                              c.status, QString(QChar(char16_t(u'z' - n))), 100.0 * n));
    }
}

// In C++ source, "\\\\工程" is the text \\工程 and "\\\\工程\\施工" is \\工程\施工, so A02 sits below A01's
// type. A02 is the only sf -1 row and A04 the only archived one, so the default list is A01 to
// A03. A03's name carries a single quote for the quoting tests.
const QList<C> kFour = {
    {"A01", "买卖合同", "\\\\工程", "op1", "销售部"},
    {"A02", "采购合同", "\\\\工程\\施工", "op2", "采购部", -1},
    {"A03", "O'Brien 供货", "\\\\服务", "op1", "销售部"},
    {"A04", "旧合同", "\\\\工程", "op2", "销售部", 1, 1},
};

// Collects F_code of each row of QryMain in row order, which is the order the grid shows after any
// client-side sort.
QStringList listed(const TFrmMain& main)
{
    QStringList out;
    const int c = main.QryMain->fieldIndex(QStringLiteral("F_code"));
    for (int r = 0; r < main.QryMain->rowCount(); ++r) out << main.QryMain->text(r, c);
    return out;
}

// Returns the first column of each result row as text, in the statement's order.
QStringList column(Database& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q = db.exec(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Saves an operator whose rights are the F_name values looked up in Limits for each given F_code.
void grant(Database& db, const QString& name, const QStringList& codes, bool canApprove = false)
{
    OperatorRecord op;
    op.name = name;
    op.canApprove = canApprove;
    for (const QString& code : codes)
        op.rights << db.scalar(SqlBuilder("select F_name from Limits where F_code = ?", code)).toString();
    SaveOperator(db, op, 0);
}

// QVERIFY returns only from this helper when it fails; the calling test records the failure and
// carries on.
void showWindow(TFrmMain& main)
{
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
}

// Clears the selection first, so an empty list leaves nothing selected. Each listed row is
// selected whole through its column-0 index, and the order given does not matter.
void selectRows(TFrmMain& main, const QList<int>& rows)
{
    QItemSelectionModel* sel = main.DBGridEh1->selectionModel();
    sel->clearSelection();
    for (int r : rows)
        sel->select(main.DBGridEh1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Answers the one-line entry of a batch change; counts how often it was asked.
DialogRunner enter(const QString& text, int* asked)
{
    // text is captured by value and asked by pointer, so the counter must outlive the script. Any
    // dialog other than the one-line entry is rejected and not counted.
    return [text, asked](QDialog* d) {
        auto* entry = qobject_cast<TDLGenterCaption*>(d);
        if (!entry) return int(QDialog::Rejected);
        ++*asked;
        entry->edtCurValue->setText(text);
        return int(QDialog::Accepted);
    };
}

}  // namespace

// Each test builds its own TestSession and TFrmMain. The slots whose _data calls addEngineRows run
// once per engine row and read it with QFETCH(engine).
class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function. Clearing KeyValues here keeps a custom
    // caption set by one test, such as KeyValues[1], out of the next.
    void init()
    {
        KeyValues.fill(QString());
    }

    void showingReadsTheListOnceWithEveryFilterInPlace_data() { addEngineRows(); }
    void showingReadsTheListOnceWithEveryFilterInPlace()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContracts(s.db(), kFour);
        // This value is the caption expected for the F_ZF1 column further down.
        KeyValues[1] = QStringLiteral("项目经理");
        TFrmMain main;
        // The spy is attached before showing, so it counts the read that showing triggers. A count
        // of exactly one means setting up the filters does not read the list again.
        QSignalSpy reads(main.QryMain, &RecordSet::didReset);
        showWindow(main);
        QCOMPARE(reads.count(), 1);
        // A04 is archived and CheckBox1 starts unticked, so only three contracts are listed and
        // counted.
        QCOMPARE(listed(main), (QStringList{"A01", "A02", "A03"}));
        QCOMPARE(main.lblHTnum->text(), QStringLiteral("合同总数： 3 个"));

        QTreeWidgetItem* root = main.tvTree->topLevelItem(0);
        QVERIFY(root);
        QCOMPARE(root->text(0), QStringLiteral("合同类型"));
        QVERIFY(root->isExpanded());
        QCOMPARE(main.tvTree->currentItem(), root);
        // Tab 1 holds the value list; tab 0 holds the category tree.
        QCOMPARE(main.PageControl1->currentIndex(), 1);
        QCOMPARE(main.PageControl1->tabText(0), QStringLiteral(" 合同类型 "));
        QCOMPARE(main.PageControl1->tabText(1), QStringLiteral(" 项    目 "));
        QCOMPARE(main.cbbListType->currentText(), QStringLiteral("合同状态"));
        QCOMPARE(main.vleList->title(), QStringLiteral("合同状态"));
        // Six value rows keyed 0 to 5; row 0 is the one that clears the filter.
        QCOMPARE(main.vleList->rowCount(), 6);
        QCOMPARE(main.vleList->keyAt(0) + main.vleList->valueAt(0), QStringLiteral("0全部"));
        QCOMPARE(main.vleList->keyAt(1) + main.vleList->valueAt(1), QStringLiteral("1未执行"));
        QCOMPARE(main.vleList->keyAt(5) + main.vleList->valueAt(5), QStringLiteral("5暂停"));
        // chosenValue is an empty optional until a row is picked.
        QVERIFY(!main.vleList->chosenValue());
        QCOMPARE(main.ComboBox1->currentIndex(), -1);
        QVERIFY(!main.CheckBox1->isChecked());
        QCOMPARE(main.RadioGroup1->itemIndex(), 0);
        QVERIFY(!main.SpeedButton2->isChecked());

        // The stored layout and the captions of the custom fields.
        const int zf1 = main.DBGridEh1->columnPosition(QStringLiteral("F_ZF1"));
        QVERIFY(zf1 >= 0);
        QCOMPARE(main.DBGridEh1->gridColumn(zf1).title, QStringLiteral("项目经理"));
        QCOMPARE(main.DBGridEh1->gridColumn(0).title, QStringLiteral("合同编号"));
        QVERIFY(main.DBGridEh1->multiSelect());

        QStringList panes;
        for (int i = 0; i < main.ListView1->count(); ++i) panes << main.ListView1->item(i)->text();
        QCOMPARE(panes, (QStringList{"收付款项", "执行情况", "合同提醒", "合同变更", "合同扫描", "合同附件"}));
        // CurPane is one more than the rpcList page index (pane 1 is page 0). Only the shown
        // pane's detail query is opened, which is why QryDetail2 stays closed.
        QCOMPARE(main.CurPane, 1);
        QCOMPARE(main.rpcList->currentIndex(), 0);
        QVERIFY(main.QryDetail1->isOpen());
        QVERIFY(!main.QryDetail2->isOpen());
    }

    void scopeOneOperatorSeesOwnContracts_data() { addEngineRows(); }
    void scopeOneOperatorSeesOwnContracts()
    {
        QFETCH(QString, engine);
        // Scope 1 for op1 limits the list to op1's own contracts.
        TestSession s(engine, QStringLiteral("op1"), 1);
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        QCOMPARE(listed(main), (QStringList{"A01", "A03"}));
        main.CheckBox1->click();
        // Ticking the archive box would add A04, but A04 belongs to op2, so the list is unchanged.
        QCOMPARE(listed(main), (QStringList{"A01", "A03"}));
    }

    // Each category shows its contracts and those of the categories below it, whole path
    // segments only, within the direction, the archive choice and the operator's scope;
    // the names stay as they are.
    void categoryCountsFollowTheFilters_data() { addEngineRows(); }
    void categoryCountsFollowTheFilters()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // A05's type 工程合同队 starts with the same characters as 工程合同 but is a different path
        // segment, so it must not count under 工程合同.
        addContracts(s.db(), {{"A01", "买卖", "\\\\工程合同", "op1", "销售部"},
                              {"A02", "采购", "\\\\工程合同\\施工", "op2", "采购部", -1},
                              {"A03", "供货", "\\\\服务合同", "op1", "销售部"},
                              {"A04", "旧合同", "\\\\工程合同", "op2", "销售部", 1, 1},
                              {"A05", "队伍", "\\\\工程合同队", "op1", "销售部"}});
        TFrmMain main;
        showWindow(main);
        QTreeWidgetItem* root = main.tvTree->topLevelItem(0);
        // works is the first child of the root; building and supervision are its first two
        // children, and supervision has no contracts.
        QTreeWidgetItem* works = root->child(0);
        QTreeWidgetItem* building = works->child(0);
        QTreeWidgetItem* supervision = works->child(1);
        QTreeWidgetItem* services = root->child(2);
        QCOMPARE(services->text(0), QStringLiteral("服务合同"));
        auto counts = [&] {
            return QList<qint64>{CategoryCount(root), CategoryCount(works), CategoryCount(building),
                                 CategoryCount(supervision), CategoryCount(services)};
        };
        // Root 4 is A01, A02, A03 and A05, with archived A04 left out. Works 2 is A01 plus A02
        // from the level below, and A05 is excluded. Building 1 is A02, supervision 0, and
        // services 1 is A03.
        QCOMPARE(counts(), (QList<qint64>{4, 2, 1, 0, 1}));
        QCOMPARE(works->text(0), QStringLiteral("工程合同"));
        QCOMPARE(TreeNodePath(building, 1), QStringLiteral("\\\\工程合同\\施工"));

        main.CheckBox1->click();   // archived too
        // Archived contracts now count, so A04 adds one to the root and one to works.
        QCOMPARE(counts(), (QList<qint64>{5, 3, 1, 0, 1}));
        main.RadioGroup1->item(2)->click();   // payable
        // Only A02 has sf -1, so it alone counts along its path: root, works and building.
        QCOMPARE(counts(), (QList<qint64>{1, 1, 1, 0, 0}));
        main.RadioGroup1->item(0)->click();

        // A category chosen narrows the list, not the counts; a change read again shows.
        main.tvTree->setCurrentItem(services);
        // The double-click reads the list for the current category. The counts stay at 5, 3, 1, 0,
        // 1 because the archive box is still ticked.
        main.tvTreeDblClick();
        QCOMPARE(listed(main), (QStringList{"A03"}));
        QCOMPARE(counts(), (QList<qint64>{5, 3, 1, 0, 1}));
        s.db().execute(QStringLiteral("update Contract set F_type = '\\\\服务合同' where F_code = 'A01'"));
        // A01 moves from works to services, so works drops to 2 (A02, A04) and services rises to
        // 2.
        main.ReadContractsAgain();
        QCOMPARE(counts(), (QList<qint64>{5, 2, 1, 0, 2}));

        // An unset category, null or empty, counts in the root alone.
        s.db().execute(QStringLiteral("update Contract set F_type = null where F_code = 'A03'"));
        s.db().execute(QStringLiteral("update Contract set F_type = '' where F_code = 'A05'"));
        main.ReadContractsAgain();
        // A03 and A05 now have no category. The root keeps all five, and services falls back to 1,
        // which is A01.
        QCOMPARE(counts(), (QList<qint64>{5, 2, 1, 0, 1}));
    }

    // An operator limited to his own contracts counts only those.
    void categoryCountsKeepToTheScope()
    {
        TestSession s(QStringLiteral("sqlite"), QStringLiteral("op1"), 1);
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        // Two of op1's contracts are unarchived (A01, A03); A04 is both archived and op2's.
        QCOMPARE(CategoryCount(main.tvTree->topLevelItem(0)), 2);
    }

    void everyFilterControlReadsTheList()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        // Gives A02 a different status so the value-list step below has a single match.
        s.db().execute(QStringLiteral("update Contract set F_status = '执行中' where F_code = 'A02'"));
        TFrmMain main;
        showWindow(main);

        // A search field empties the text; the text is searched as typing pauses.
        main.Edit1->setText(QStringLiteral("x"));
        // Changing the search field clears Edit1 and reads the list: the three unarchived
        // contracts.
        main.ComboBox1->setCurrentIndex(1);
        QCOMPARE(main.Edit1->text(), QString());
        QCOMPARE(listed(main), (QStringList{"A01", "A02", "A03"}));
        // The lowercase text finds A03's "O'Brien", spelled with a capital B. QTRY_COMPARE waits
        // because the search runs only after typing pauses.
        QTest::keyClicks(main.Edit1, QStringLiteral("bri"));
        QTRY_COMPARE(listed(main), (QStringList{"A03"}));
        main.Edit1->clear();
        QTRY_COMPARE(listed(main).size(), 3);

        // Item 2 lists only A02, the sf -1 row. Item 1 lists the sf 1 rows, which are A01 and A03
        // while the archived A04 is hidden.
        QTest::mouseClick(main.RadioGroup1->item(2), Qt::LeftButton);
        QCOMPARE(listed(main), (QStringList{"A02"}));
        QTest::mouseClick(main.RadioGroup1->item(1), Qt::LeftButton);
        QCOMPARE(listed(main), (QStringList{"A01", "A03"}));
        main.CheckBox1->click();
        QCOMPARE(listed(main), (QStringList{"A01", "A03", "A04"}));
        main.RadioGroup1->item(0)->click();
        QCOMPARE(listed(main), (QStringList{"A01", "A02", "A03", "A04"}));

        // A single click on a category only selects it; a double-click or Enter reads.
        main.PageControl1->setCurrentIndex(0);
        QTreeWidgetItem* works = main.tvTree->topLevelItem(0)->child(0);
        QCOMPARE(works->text(0), QStringLiteral("工程合同"));
        // These updates land after the tree was built. The double-click still finds them because
        // it reads the database afresh.
        s.db().execute(QStringLiteral("update Contract set F_type = '\\\\工程合同' where F_code in ('A01', 'A04')"));
        s.db().execute(QStringLiteral("update Contract set F_type = '\\\\工程合同\\施工' where F_code = 'A02'"));
        const QRect at = main.tvTree->visualItemRect(works);
        QTest::mouseClick(main.tvTree->viewport(), Qt::LeftButton, {}, at.center());
        QCOMPARE(main.tvTree->currentItem(), works);
        // A single click changed the current item but read nothing, so all four are still listed.
        QCOMPARE(listed(main).size(), 4);
        QTest::mouseDClick(main.tvTree->viewport(), Qt::LeftButton, {}, at.center());
        // 工程合同 now covers A01 and A04 directly and A02 from the level below; the archive box is
        // still ticked, so A04 shows.
        QCOMPARE(listed(main), (QStringList{"A01", "A02", "A04"}));
        main.tvTree->setCurrentItem(main.tvTree->topLevelItem(0));
        main.tvTree->setFocus();
        QTest::keyClick(main.tvTree, Qt::Key_Return);
        QCOMPARE(listed(main).size(), 4);

        // A value row filters; "全部" removes the filter again.
        main.PageControl1->setCurrentIndex(1);
        // Row 2, column 1 is the 执行中 value, which only A02 has after the update above.
        const QRect row2 = main.vleList->visualItemRect(main.vleList->item(2, 1));
        QTest::mouseClick(main.vleList->viewport(), Qt::LeftButton, {}, row2.center());
        QCOMPARE(main.vleList->chosenValue().value_or(QString()), QStringLiteral("执行中"));
        QCOMPARE(listed(main), (QStringList{"A02"}));
        const QRect row0 = main.vleList->visualItemRect(main.vleList->item(0, 1));
        QTest::mouseClick(main.vleList->viewport(), Qt::LeftButton, {}, row0.center());
        QCOMPARE(listed(main).size(), 4);

        // Another kind fills the list anew, with "全部" chosen and the list read.
        main.vleList->chooseValue(QStringLiteral("执行中"));
        main.vleListClick();
        QCOMPARE(listed(main), (QStringList{"A02"}));
        // Switching the kind to departments refills the value list, clears the choice and reads
        // the unfiltered list.
        main.cbbListType->setCurrentIndex(2);
        QCOMPARE(main.vleList->title(), QStringLiteral("部    门"));
        QCOMPARE(main.vleList->valueAt(1), QStringLiteral("销售部"));
        QVERIFY(!main.vleList->chosenValue());
        QCOMPARE(listed(main).size(), 4);

        // F3 and the re-login read the list again.
        s.db().execute(QStringLiteral("delete from Contract where F_code = 'A04'"));
        // The window must be active for the F3 key to reach it from the grid.
        QApplication::setActiveWindow(&main);
        main.DBGridEh1->setFocus();
        QTest::keyClick(main.DBGridEh1, Qt::Key_F3);
        QCOMPARE(listed(main).size(), 3);
        s.db().execute(QStringLiteral("delete from Contract where F_code = 'A03'"));
        // A re-login reads the list as F3 does and updates the count label to the two contracts
        // left.
        emit main.reloginFinished();
        QCOMPARE(listed(main).size(), 2);
        QCOMPARE(main.lblHTnum->text(), QStringLiteral("合同总数： 2 个"));
    }

    void searchTextWithAQuoteFindsItsContract_data() { addEngineRows(); }
    void searchTextWithAQuoteFindsItsContract()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        main.ComboBox1->setCurrentIndex(1);
        // The leading blank and the single quote must neither break the statement nor stop the
        // match with "O'Brien 供货". An empty message list shows no error was raised.
        main.Edit1->setText(QStringLiteral(" O'Brien"));
        main.BitBtn1->click();
        QCOMPARE(listed(main), QStringList{"A03"});
        QVERIFY(s.messages.shown().isEmpty());
    }

    void rowColoursShowApprovalBeforeArchive_data()
    {
        QTest::addColumn<QString>("approver");
        QTest::addColumn<int>("archived");
        QTest::addColumn<QColor>("text");
        // The palette role is kept as an int so -1 can mean no role.
        QTest::addColumn<int>("background");   // palette role, -1 for the grid's own
        QTest::newRow("approved and archived") << "boss" << 1 << QColor(Qt::blue) << int(QPalette::ToolTipBase);
        QTest::newRow("approved") << "boss" << 0 << QColor(Qt::blue) << int(QPalette::ToolTipBase);
        QTest::newRow("archived") << "" << 1 << QColor(Qt::red) << int(QPalette::Button);
        QTest::newRow("blank approver, archived") << "  " << 1 << QColor(Qt::red) << int(QPalette::Button);
        QTest::newRow("neither") << "" << 0 << QColor() << -1;
    }
    void rowColoursShowApprovalBeforeArchive()
    {
        QFETCH(QString, approver);
        QFETCH(int, archived);
        QFETCH(QColor, text);
        QFETCH(int, background);
        TestSession s(QStringLiteral("sqlite"));
        C c{"A01", "甲", "", "", "", 1, archived};
        // who holds the UTF-8 bytes that c.approver points to, and must live until addContracts
        // has read them.
        const QByteArray who = approver.toUtf8();
        c.approver = who.constData();
        addContracts(s.db(), {c});
        TFrmMain main;
        showWindow(main);
        // The archive box is ticked so archived rows are listed at all.
        main.CheckBox1->click();
        QColor fg, bg;
        // rowColors fills both out-parameters for row 0.
        main.DBGridEh1->rowColors(0, &fg, &bg);
        QCOMPARE(fg, text);
        QCOMPARE(bg, background < 0 ? QColor() : main.palette().color(QPalette::ColorRole(background)));
    }

    // Unset dates show empty, the signing date as stored, and an archived contract ticked.
    void listShowsUnsetDatesEmptyAndArchiveTicked_data() { addEngineRows(); }
    void listShowsUnsetDatesEmptyAndArchiveTicked()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContracts(s.db(), {{"A01", "甲", "", "", "", 1, 1}, {"A02", "乙", "", "", "", 1, 0}});
        // The test pins a boundary: 1900-08-14 and 1901-08-13 must show empty, while 1901-08-14
        // and 2024-05-01 show as stored.
        s.db().execute(QStringLiteral("update Contract set F_beginDate = '1900-08-14', F_endDate = '2024-05-01', "
                                      "F_RQ1 = '1901-08-13', F_RQ2 = '1901-08-14'"));
        TFrmMain main;
        showWindow(main);
        // Ticking the archive box lists archived A01 as row 0 alongside A02.
        main.CheckBox1->click();
        const auto shown = [&](int row, const char* field) {
            const int column = main.DBGridEh1->columnPosition(QLatin1String(field));
            return main.DBGridEh1->model()->index(row, column).data(Qt::DisplayRole).toString();
        };
        // F_date comes from addContracts, so the first row is dated 2024-02-01.
        QCOMPARE(shown(0, "F_date"), QStringLiteral("2024-02-01"));
        QCOMPARE(shown(0, "F_beginDate"), QString());
        QCOMPARE(shown(0, "F_endDate"), QStringLiteral("2024-05-01"));
        QCOMPARE(shown(0, "F_RQ1"), QString());
        QCOMPARE(shown(0, "F_RQ2"), QStringLiteral("1901-08-14"));
        QCOMPARE(shown(0, "F_GDflag"), QStringLiteral("√"));
        QCOMPARE(shown(1, "F_GDflag"), QString());
    }

    void titleClickSortsOnTheClientButNeverByMemo()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        // The spy starts after showing, so it sees only resets caused by the title clicks.
        QSignalSpy reads(main.QryMain, &RecordSet::didReset);
        const QString before = main.QryMain->statement().sql();
        const int memo = main.DBGridEh1->columnPosition(QStringLiteral("F_memo1"));
        // Memos are 'y', 'x', 'w' for A01 to A03, so a real memo sort would list A03 first. The
        // marker turns ascending while the order stays.
        main.DBGridEh1TitleClick(memo);
        QCOMPARE(main.DBGridEh1->sortMarker(memo), SortMarker::Ascending);
        QCOMPARE(listed(main), (QStringList{"A01", "A02", "A03"}));   // memos run z-1, z-2, ...: would reverse
        const int code = main.DBGridEh1->columnPosition(QStringLiteral("F_code"));
        // The first click sorts ascending and the second turns it descending.
        main.DBGridEh1TitleClick(code);
        main.DBGridEh1TitleClick(code);
        QCOMPARE(main.DBGridEh1->sortMarker(code), SortMarker::Descending);
        QCOMPARE(listed(main), (QStringList{"A03", "A02", "A01"}));
        // The statement is unchanged, so the sorting happened in the recordset, not in SQL.
        QCOMPARE(main.QryMain->statement().sql(), before);
        QCOMPARE(main.lblHTnum->text(), QStringLiteral("合同总数： 3 个"));
        QVERIFY(reads.count() <= 2);   // re-sorts, never a new statement
    }

    void keysOfTheSearchBoxGoToTheWindow()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        QApplication::setActiveWindow(&main);
        // Action 203 is the deletion; the spy proves the Delete key reached it instead of editing
        // the text.
        QSignalSpy deletion(main.action(203), &QAction::triggered);
        main.Edit1->setText(QStringLiteral("abc"));
        main.Edit1->setFocus();
        // With the cursor at position 0, an ordinary Delete would remove the 'a'. The text staying
        // "abc" shows the key went to the window.
        main.Edit1->setCursorPosition(0);
        s.messages.answer(2);   // the deletion asks first; keep the contract
        QTest::keyClick(main.Edit1, Qt::Key_Delete);
        QCOMPARE(deletion.count(), 1);
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(s.messages.shown().at(0).first.startsWith(QStringLiteral("删除当前合同资料")));
        QCOMPARE(s.db().scalar(QStringLiteral("select count(*) from Contract")).toInt(), 4);
        QCOMPARE(main.Edit1->text(), QStringLiteral("abc"));
        // Enter searches at once instead of waiting for the pause.
        main.ComboBox1->setCurrentIndex(0);
        main.Edit1->setText(QStringLiteral("A02"));
        QTest::keyClick(main.Edit1, Qt::Key_Return);
        // No QTRY here: Enter has to search at once.
        QCOMPARE(listed(main), QStringList{"A02"});
    }

    void batchChangeAsksThenTakesTheValueThenNeedsASelection()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        int asked = 0;
        // Every dialog while the script lives is answered by enter(); asked counts the one-line
        // entries.
        DialogScript script(enter(QStringLiteral("\\\\服务"), &asked));

        // Answering 2 to the confirmation stops before any entry is asked.
        s.messages.answer(2);   // no: nothing asked further
        main.action(213)->trigger();
        QCOMPARE(asked, 0);

        selectRows(main, {});
        s.messages.clear();
        // Yes to the question, then the entry is asked and only then is the missing selection
        // reported. The order is question, value, selection check.
        s.messages.answer(1);
        main.action(213)->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"真的要改变当前所选合同的类型吗？", 1},
                                                                 {"请选择需要更改合同类型的合同资料！", 0}}));

        // An empty answer stops quietly.
        DialogScript blank(enter(QStringLiteral("   "), &asked));
        s.messages.clear();
        s.messages.answer(1);
        main.pmBatchDept->trigger();
        QCOMPARE(asked, 2);
        QCOMPARE(s.messages.texts(), QStringList{"真的要改变当前所选合同的部门吗？"});
        QCOMPARE(column(s.db(), "select F_type from Contract order by F_code"),
                 (QStringList{"\\\\工程", "\\\\工程\\施工", "\\\\服务", "\\\\工程"}));
    }

    void batchChangeWritesTheSelectedContracts_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("department");
        for (const QString& e : testEngines()) {
            QTest::newRow(qPrintable(e + " type")) << e << false;
            QTest::newRow(qPrintable(e + " department")) << e << true;
        }
    }
    // Runs the type change and the department change on each engine.
    void batchChangeWritesTheSelectedContracts()
    {
        QFETCH(QString, engine);
        QFETCH(bool, department);
        TestSession s(engine);
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        // Archived rows are listed too, so A04 is row 3.
        main.CheckBox1->click();
        // Both values end in a blank, and the department value contains a quote. Both must be
        // stored exactly as entered.
        const QString value = department ? QStringLiteral("O'Brien部 ") : QStringLiteral("\\\\服务\\维修 ");
        int asked = 0;
        DialogScript script(enter(value, &asked));
        // Rows 3 and 0 are A04 and A01 in listed order.
        selectRows(main, {3, 0});
        s.messages.answer(1);
        (department ? main.action(214) : main.action(213))->trigger();
        // Only the question was shown, so a full success reports nothing.
        QCOMPARE(s.messages.shown().size(), 1);   // the question only
        const QString field = department ? QStringLiteral("F_dept") : QStringLiteral("F_type");
        const QStringList stored = column(s.db(), QStringLiteral("select ") + field + QStringLiteral(" from Contract order by F_code"));
        QCOMPARE(stored.at(0), value);   // as entered, blanks and all
        QCOMPARE(stored.at(3), value);
        // A02 and A03 were not selected and keep their values.
        QVERIFY(stored.at(1) != value && stored.at(2) != value);
        // The list shows the new values where they are, without reading it again.
        QCOMPARE(listed(main), (QStringList{"A01", "A02", "A03", "A04"}));
        // The recordset holds the new values in place, and row order is unchanged.
        QCOMPARE(main.QryMain->text(3, main.QryMain->fieldIndex(field)), value);
        QCOMPARE(main.QryMain->text(0, main.QryMain->fieldIndex(field)), value);
    }

    void batchChangeCountsContractsDeletedMeanwhile()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        int asked = 0;
        DialogScript script(enter(QStringLiteral("\\\\维修"), &asked));
        // A01 to A03 are selected before A02 is deleted outside the window.
        selectRows(main, {0, 1, 2});
        s.db().execute(QStringLiteral("delete from Contract where F_code = 'A02'"));   // another workstation
        s.messages.answer(1);
        main.action(213)->trigger();
        // A warning follows the question, counting the two contracts changed and the one no longer
        // found; A01 and A03 are changed in the database.
        QCOMPARE(s.messages.shown().size(), 2);
        QCOMPARE(s.messages.shown().at(1).second, int(MessWarning));
        QVERIFY(s.messages.shown().at(1).first.startsWith(QStringLiteral("已修改 2 个合同的类型；另有 1 个合同")));
        QCOMPARE(column(s.db(), "select F_code from Contract where F_type = '\\\\维修' order by F_code"),
                 (QStringList{"A01", "A03"}));
    }

    void batchChangeIsAllOrNothing_data() { addEngineRows(); }
    void batchChangeIsAllOrNothing()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContracts(s.db(), kFour);
        // The database refuses to change A03.
        if (engine == QLatin1String("sqlite")) {
            s.db().execute(QStringLiteral("create trigger refuse_a03 before update on Contract when new.F_code = 'A03' "
                                          "begin select raise(abort, 'refused'); end"));
        } else {
            s.db().execute(QStringLiteral("create function refuse_a03() returns trigger language plpgsql as $$ begin "
                                          "if new.F_code = 'A03' then raise exception 'refused'; end if; return new; "
                                          "end $$"));
            s.db().execute(QStringLiteral("create trigger refuse_a03 before update on Contract for each row "
                                          "execute function refuse_a03()"));
        }
        TFrmMain main;
        showWindow(main);
        int asked = 0;
        DialogScript script(enter(QStringLiteral("\\\\服务"), &asked));
        // A01 and A03 are selected, so the update of A01 comes before or alongside the refused
        // one.
        selectRows(main, {0, 2});
        s.messages.answer(1);
        main.action(213)->trigger();
        QCOMPARE(s.messages.shown().size(), 2);
        // The failure is reported with kind 3 after the question.
        QCOMPARE(s.messages.shown().at(1), (QPair<QString, int>{"批量修改失败，所选合同都没有修改！", 3}));
        // A01 is unchanged in the database and in the recordset, and the transaction has been
        // closed.
        QCOMPARE(column(s.db(), "select F_type from Contract where F_code = 'A01'"), QStringList{"\\\\工程"});
        QCOMPARE(main.QryMain->text(0, main.QryMain->fieldIndex("F_type")), QStringLiteral("\\\\工程"));
        QVERIFY(!s.db().inTransaction());
    }

    void shrinkRunsOnTheEngine_data() { addEngineRows(); }
    void shrinkRunsOnTheEngine()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        // Action 504 is the shrink; success is reported with kind 0.
        main.action(504)->trigger();
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"数据压缩成功！", 0}}));
        s.messages.clear();
        // With a transaction opened by the test, the shrink reports failure with kind 3; the
        // rollback then ends that transaction.
        s.db().begin();
        main.action(504)->trigger();
        s.db().rollback();
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"数据压缩失败！", 3}}));
        // The list keeps its three contracts after both runs.
        QCOMPARE(listed(main).size(), 3);
    }

    // 更名 of the pictures pane takes its own right like every other command.
    void paneListFollowsTheRightsAndPanesTheirCommands_data()
    {
        QTest::addColumn<bool>("mayRename");
        QTest::newRow("with 更名") << true;
        QTest::newRow("without 更名") << false;
    }
    void paneListFollowsTheRightsAndPanesTheirCommands()
    {
        QFETCH(bool, mayRename);
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        // Rights are given by Limits F_code and turned into names by grant; 907 is added only in
        // the first row.
        QStringList rights{"210", "212", "204", "301"};
        if (mayRename) rights << QStringLiteral("907");
        grant(s.db(), QStringLiteral("clerk"), rights);
        TFrmMain main;
        // The login is applied before showing, so the pane list is built under clerk's rights.
        ApplyLogin(QStringLiteral("clerk"));
        showWindow(main);
        QStringList panes;
        QList<int> pages;
        for (int i = 0; i < main.ListView1->count(); ++i) {
            panes << main.ListView1->item(i)->text();
            // Qt::UserRole of each item holds its rpcList page; page 0 and page 3 are absent for
            // this operator.
            pages << main.ListView1->item(i)->data(Qt::UserRole).toInt();
        }
        QCOMPARE(panes, (QStringList{"执行情况", "合同提醒", "合同扫描", "合同附件"}));
        QCOMPARE(pages, (QList<int>{1, 2, 4, 5}));
        // The first listed pane is the one shown.
        QCOMPARE(main.CurPane, 2);
        QCOMPARE(main.rpcList->currentIndex(), 1);
        QVERIFY(main.QryDetail2->isOpen());
        QVERIFY(main.action(904)->isVisible());
        QVERIFY(!main.action(905)->isVisible());
        QVERIFY(main.action(31)->isVisible());
        QVERIFY(!main.action(907)->isVisible());

        // Row 2 is page 4, the pictures pane, so CurPane becomes 5.
        main.ListView1->setCurrentRow(2);
        QCOMPARE(main.CurPane, 5);
        QCOMPARE(main.rpcList->currentIndex(), 4);
        // Here 907 follows the right, while 904, 31 and 301 are hidden.
        QCOMPARE(main.action(907)->isVisible(), mayRename);
        QVERIFY(!main.action(904)->isVisible());
        QVERIFY(!main.action(31)->isVisible());
        QVERIFY(!main.action(301)->isVisible());   // the export is hidden on the pictures pane
        // Back on the first listed pane, 301 and 31 show again.
        main.ListView1->setCurrentRow(0);
        QVERIFY(main.action(301)->isVisible());
        QVERIFY(main.action(31)->isVisible());
    }

    void changeApprovalButtonNeedsAChangeRecord()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        // The change record belongs to key 2, which is A02.
        s.db().execute(QStringLiteral("insert into t_BGrec (F_cltID, F_BGitem) values (2, '金额')"));
        TFrmMain main;
        ApplyLogin(QStringLiteral("admin"));
        showWindow(main);
        // Row 3 is the change pane, CurPane 4, while A01 is current.
        main.ListView1->setCurrentRow(3);
        QCOMPARE(main.CurPane, 4);
        QVERIFY(!main.tbPZ->isVisible());   // the first contract has no change record
        // Moving to A02 and switching panes away and back re-evaluates the button.
        main.QryMain->next();
        main.ListView1->setCurrentRow(0);
        main.ListView1->setCurrentRow(3);
        QVERIFY(main.tbPZ->isVisible());
    }

    void detailQueriesFollowTheCurrentContract()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        // Key 1 gets one receipt and key 2 gets two, so the detail count shows which contract is
        // current.
        const std::pair<int, const char*> receipts[] = {{1, "R-1"}, {2, "R-2a"}, {2, "R-2b"}};
        for (const auto& [key, number] : receipts)
            s.db().execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID, F_OldCode) values (?, ?)"), key, number));
        TFrmMain main;
        showWindow(main);
        QCOMPARE(main.QryDetail1->rowCount(), 1);
        main.QryMain->next();
        QCOMPARE(main.QryDetail1->rowCount(), 2);
        // The payable filter leaves only A02, which becomes current with its two receipts.
        main.RadioGroup1->item(2)->click();   // only A02
        QCOMPARE(main.QryDetail1->rowCount(), 2);
        // A01 becomes current with its one receipt.
        main.RadioGroup1->item(1)->click();   // A01, A03
        QCOMPARE(main.QryDetail1->rowCount(), 1);
        main.ComboBox1->setCurrentIndex(0);
        main.Edit1->setText(QStringLiteral("nothing"));
        // A search matching nothing leaves no current contract, and the detail query empties too.
        main.BitBtn1Click();
        QCOMPARE(main.QryMain->rowCount(), 0);
        QCOMPARE(main.QryDetail1->rowCount(), 0);
    }

    void contractReportsSeeTheCurrentContractAndItsRecords()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        s.db().execute(QStringLiteral("insert into t_ZXrec (F_cltID, F_ZXmem) values (1, '第一阶段完工')"));
        // The report templates are copied into the session home's Qr folder so the reports can
        // load them.
        QVERIFY(QDir(s.home.path()).mkpath(QStringLiteral("Qr")));
        for (const char* report : {"frHtXianqing.html", "frHtZhiXing.html"})
            QVERIFY(QFile::copy(QStringLiteral(LUMORA_SOURCE_DIR "/data/Qr/") + QLatin1String(report),
                                s.home.file(QStringLiteral("Qr/")) + QLatin1String(report)));
        TFrmMain main;
        showWindow(main);
        QStringList pages;
        // Collects the HTML of each preview dialog, returning 0 for every dialog.
        DialogScript script([&pages](QDialog* d) {
            if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) pages << preview->html;
            return 0;
        });
        // The execution pane is not shown, yet both reports contain the execution record, so they
        // do not depend on QryDetail2.
        QVERIFY(!main.QryDetail2->isOpen());
        main.action(303)->trigger();
        main.action(305)->trigger();
        QCOMPARE(pages.size(), 2);
        for (const QString& html : pages) {
            QVERIFY(html.contains(QStringLiteral("买卖合同")));
            QVERIFY(html.contains(QStringLiteral("第一阶段完工")));
        }
        main.ComboBox1->setCurrentIndex(0);
        main.Edit1->setText(QStringLiteral("nothing"));
        main.RefreshContractList();
        // With the list empty, neither 303 nor 311 opens a preview.
        main.action(303)->trigger();   // no contract: no report
        main.action(311)->trigger();
        QCOMPARE(pages.size(), 2);
    }

    void reportManagerPreviewsTheContractWithItsRecords()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        s.db().execute(QStringLiteral("insert into t_ZXrec (F_cltID, F_ZXmem) values (1, '第一阶段完工')"));
        QVERIFY(QDir(s.home.path()).mkpath(QStringLiteral("Qr")));
        QVERIFY(QFile::copy(QStringLiteral(LUMORA_SOURCE_DIR "/data/Qr/frHtXianqing.html"),
                            s.home.file(QStringLiteral("Qr/frHtXianqing.html"))));
        TFrmMain main;
        showWindow(main);
        QString html;
        // The report manager is answered by picking row 0 and previewing; the preview it opens is
        // answered by the same script, which keeps its HTML.
        DialogScript script([&html](QDialog* d) {
            if (auto* manager = qobject_cast<TFrmReportGl*>(d)) {
                manager->ListBox1->setCurrentRow(0);   // 当前合同详单
                manager->btnPreviewClick();
            } else if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) {
                html = preview->html;
            }
            return 0;
        });
        main.action(302)->trigger();
        QVERIFY(html.contains(QStringLiteral("买卖合同")));
        QVERIFY(html.contains(QStringLiteral("第一阶段完工")));
    }

    void gridCommandsKeepTheLayoutAndExportTheList()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        // Column 1 is F_name; its width is changed before saving the layout.
        GridColumn name = main.DBGridEh1->gridColumn(1);
        name.width = 321;
        main.DBGridEh1->setGridColumn(1, name);
        // The first save is refused and the second accepted; each asks the same question.
        s.messages.answer(2);
        main.action(206)->trigger();
        s.messages.answer(1);
        main.action(206)->trigger();
        QCOMPARE(s.messages.texts(), (QStringList{"真的要保存当前网格设置吗？", "真的要保存当前网格设置吗？"}));
        // The width is stored under the window key clientmain for F_name.
        QCOMPARE(column(s.db(), "select F_Width from cfg_Grid where F_name = 'clientmain' and F_fieldname = 'F_name'"),
                 QStringList{"321"});

        const QString file = s.home.file(QStringLiteral("合同管理资料.xlsx"));
        // The queued path answers the export's file dialog.
        s.desk.fileAnswers.enqueue(file);
        main.action(301)->trigger();
        QVERIFY(QFileInfo(file).size() > 0);
        // The exported file must be non-empty and opened once.
        QCOMPARE(s.desk.opened.size(), 1);   // shown in the spreadsheet program
    }

    void editorOpensInItsModeAndAnEmptyListIsSaid()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        showWindow(main);
        QStringList titles;
        DialogScript script([&titles](QDialog* d) {
            titles << d->windowTitle();
            return int(QDialog::Rejected);
        });
        // On an empty list, modify reports with kind 3 and copy with kind 0, and neither opens an
        // editor.
        main.action(202)->trigger();
        main.action(207)->trigger();
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"此表为空，没有客户记录需要修改！", 3},
                                                                 {"合同记录是空，不能复制！", 0}}));
        QVERIFY(titles.isEmpty());
        // Adding needs no contract, so it opens the editor in its new mode even on an empty list.
        main.action(201)->trigger();
        addContracts(s.db(), kFour);
        main.RefreshContractList();
        main.action(202)->trigger();
        main.DBGridEh1DblClick();
        main.action(207)->trigger();
        // Add opens as 新增, modify and the grid double-click as 修改, and copy opens as 新增.
        QCOMPARE(titles, (QStringList{"合同档案 - 新增", "合同档案 - 修改", "合同档案 - 修改", "合同档案 - 新增"}));
    }

    void paneCommandsRunOnTheCurrentContract()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        s.db().execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID, F_date, F_YSprice) values (?, ?, ?), (?, ?, ?)"),
                                  1, "2024-03-01", 10.0, 2, "2024-03-02", 20.0));
        TFrmMain main;
        showWindow(main);
        QVERIFY(main.QryMain->locate(QStringLiteral("F_code"), QStringLiteral("A01")));
        // Pane 1 shows receipts; ReloadDetails reads them for A01, whose single receipt is the one
        // at key 1.
        main.CurPane = 1;
        main.ReloadDetails(false);
        QCOMPARE(main.QryDetail1->recordCount(), 1);   // the receipts of the current contract

        QStringList opened;
        DialogScript script([&opened](QDialog* d) {
            opened << d->objectName();
            return int(QDialog::Rejected);
        });
        // Action 901 opens the record editor belonging to the current pane.
        main.action(901)->trigger();
        QCOMPARE(opened, QStringList{QStringLiteral("frmShouKuanEdit")});

        s.messages.answer(1);
        // Answering 1 confirms the deletion. Key 1 and its receipt go, while key 2's receipt
        // stays.
        main.action(203)->trigger();   // the contract goes with its records
        QCOMPARE(s.db().scalar(QStringLiteral("select count(*) from Contract where F_cltID = 1")).toInt(), 0);
        QCOMPARE(s.db().scalar(QStringLiteral("select count(*) from t_SKrec")).toInt(), 1);
        QVERIFY(!listed(main).contains(QStringLiteral("A01")));
    }

    void recordAndMasterWindowsOpenFromTheirActions()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        showWindow(main);
        QStringList opened;
        DialogScript script([&opened](QDialog* d) {
            opened << d->objectName();
            return int(QDialog::Rejected);
        });
        main.action(208)->trigger();
        main.action(209)->trigger();
        main.action(210)->trigger();
        main.action(211)->trigger();
        QCOMPARE(opened, (QStringList{"frmCltMan", "frmShouKuanMan", "frmHTZXman", "frmContractBGman"}));
    }

    // A change record applied to its contract from the change pane: the list shows the
    // contract's new value and stays on that contract, the pane on the new record.
    void appliedChangeShowsInTheListOnTheSameContract()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        // A03 is made current and pane 4, the change records, is shown.
        QVERIFY(main.QryMain->locate(QStringLiteral("F_code"), QStringLiteral("A03")));
        main.CurPane = 4;
        main.ReloadDetails(false);
        DialogScript script([](QDialog* d) {
            // The script fills the change editor: item 0, the new name, the flag ticked. It then
            // presses Button1 and returns the editor's result.
            auto* editor = qobject_cast<RecordEditor*>(d);
            auto* pages = editor->findChild<ChangeValuePages*>();
            pages->cbbBGitem->setCurrentIndex(0);   // 合同名称
            pages->cbbBGitemChange();
            pages->edtBGend->setText(QStringLiteral("改名后的供货"));
            pages->cbBGflag->setChecked(true);
            editor->Button1Click();
            return editor->result();
        });
        main.action(901)->trigger();
        QVERIFY(s.messages.shown().isEmpty());
        // The list stays on A03 and shows its new name without any message.
        QCOMPARE(main.QryMain->fieldText(QStringLiteral("F_code")), QStringLiteral("A03"));
        QCOMPARE(main.QryMain->fieldText(QStringLiteral("F_name")), QStringLiteral("改名后的供货"));
        QCOMPARE(main.QryDetail4->recordCount(), 1);
        // The pane holds the new change record, whose starting value is the name before the
        // change.
        QCOMPARE(main.QryDetail4->fieldText(QStringLiteral("F_BGbegin")), QStringLiteral("O'Brien 供货"));
    }

    void categoryWindowReloadsTheTreeWhenClosedWithOk_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("确定") << int(QDialog::Accepted);
        QTest::newRow("取消") << int(QDialog::Rejected);
    }
    void categoryWindowReloadsTheTreeWhenClosedWithOk()
    {
        QFETCH(int, result);
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        // The current category is moved off the root so that a reload resetting it to the root can
        // be seen.
        main.tvTree->setCurrentItem(main.tvTree->topLevelItem(0)->child(0));
        QSignalSpy reads(main.QryMain, &RecordSet::didReset);
        // The category window and the caption entry are both answered here: the window adds a
        // category, whose name the nested entry supplies, and is then closed with result.
        DialogScript script([result](QDialog* d) {
            if (auto* entry = qobject_cast<TDLGenterCaption*>(d)) {
                entry->edtCurValue->setText(QStringLiteral("咨询合同"));
                return int(QDialog::Accepted);
            }
            auto* tree = qobject_cast<TFrmTreeCodeMan*>(d);
            if (!tree) return int(QDialog::Rejected);
            tree->tvTree->setCurrentItem(tree->rootNode()->child(0));
            tree->acAddExecute();
            return result;
        });
        main.action(105)->trigger();
        QStringList top;
        QTreeWidgetItem* root = main.tvTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) top << root->child(i)->text(0);
        // After 确定 the tree is rebuilt with the new category and the list is read once, with the
        // root expanded and current. After 取消 nothing is reloaded and the list is not read.
        QCOMPARE(top.contains(QStringLiteral("咨询合同")), result == QDialog::Accepted);
        if (result == QDialog::Accepted) {
            QVERIFY(root->isExpanded());
            QCOMPARE(main.tvTree->currentItem(), root);
            QCOMPARE(reads.count(), 1);
        } else {
            QCOMPARE(reads.count(), 0);
        }
    }

    void advancedQueryHoldsUntilAnOrdinaryRefresh()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db(), kFour);
        TFrmMain main;
        showWindow(main);
        int shown = 0;
        SqlBuilder answer(QStringLiteral("select * from Contract where F_code = ?"), QStringLiteral("A04"));
        // The advanced query dialog is replaced by this function; shown counts calls, and answer
        // is the statement it returns.
        main.AdvancedQuery = [&] {
            ++shown;
            return answer;
        };
        main.SpeedButton2->click();
        QCOMPARE(shown, 1);
        QVERIFY(main.SpeedButton2->isChecked());
        QCOMPARE(main.SpeedButton2->palette().color(QPalette::ButtonText), QColor(Qt::red));
        // Archived A04 is listed although the archive box is unticked, so the advanced statement
        // replaces the ordinary filters.
        QCOMPARE(listed(main), QStringList{"A04"});
        QCOMPARE(main.lblHTnum->text(), QStringLiteral("合同总数： 1 个"));

        // Any ordinary refresh drops the advanced query, unchecks the button, restores its text
        // colour and reads the filtered list. All four are listed now that the box is ticked.
        main.CheckBox1->click();   // any ordinary refresh abandons it
        QVERIFY(!main.SpeedButton2->isChecked());
        QVERIFY(main.SpeedButton2->palette().color(QPalette::ButtonText) != QColor(Qt::red));
        QCOMPARE(listed(main).size(), 4);

        // An empty statement leaves the button unchecked and the list as it was.
        answer = SqlBuilder();   // the dialog closed without querying
        main.SpeedButton2->click();
        QVERIFY(!main.SpeedButton2->isChecked());
        QCOMPARE(listed(main).size(), 4);

        answer = SqlBuilder(QStringLiteral("select * from Contract where F_code = ?"), QStringLiteral("A02"));
        main.SpeedButton2->click();
        QCOMPARE(listed(main), QStringList{"A02"});
        // Clicking while checked does not call the dialog. shown stays at 3, from the three
        // earlier clicks, and the ordinary list returns.
        main.SpeedButton2->click();   // raised by the user
        QCOMPARE(shown, 3);
        QCOMPARE(listed(main).size(), 4);
    }
};

// QTEST_MAIN supplies main() for TestBrowser; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
