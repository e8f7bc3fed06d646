// The statistics list windows: what opening shows, 查询 and the commands it switches on,
// the keys, red payable rows, title sorting, the filter boxes and pickers, the change
// list's period, printing, designing and exporting.
#include "app/PubUnit.h"
#include "app/grid/DBGridEh.h"
#include "app/report/uFrmReportPreview.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/RadioGroup.h"
#include "shell/uFrmMain.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "stats/StatFilterPanel.h"
#include "stats/StatWindows.h"
#include "tests/stats/StatFixtures.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace StatFixtures;

namespace {

// Maps the list index to its concrete window and hands it back through the shared StatListWindow
// base, so one test body can drive any list through the same members. Indices 0 to 4 each give one
// window, and any other index gives the change-record window. The order has to match
// StatLists::all(), because opensEmpty_data pairs index i with all().at(i)'s caption, and
// printDesignExport_data uses 0, 1, 4 and 5.
std::unique_ptr<StatListWindow> makeWindow(int list)
{
    switch (list) {
    case 0: return std::make_unique<TfrmSKdetailTJ>();
    case 1: return std::make_unique<TfrmSKtotalTJ>();
    case 2: return std::make_unique<TfrmKHSKtotalTJ>();
    case 3: return std::make_unique<TfrmZXdetailTJ>();
    case 4: return std::make_unique<TfrmTXdetailTJ>();
    default: return std::make_unique<TfrmBGdetailTJ>();
    }
}

// Collects "objectName=text" for the toolbar's direct QToolButton children and skips any with
// empty text. Buttons from nested widgets or unlabeled ones are left out, and the rest keep the
// order findChildren returns them in, which the exact list compared in opensEmpty relies on.
QStringList toolTexts(const QToolBar* bar)
{
    QStringList out;
    for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (!b->text().isEmpty()) out << b->objectName() + QLatin1Char('=') + b->text();
    return out;
}

// Reads one column of every row as text through DateText::asText, so dates and plain values
// compare the same way against expected string lists. The field index is looked up once, before
// the loop.
QStringList fieldTexts(const RecordSet& rs, const QString& field)
{
    QStringList out;
    const int c = rs.fieldIndex(field);
    for (int r = 0; r < rs.rowCount(); ++r) out << DateText::asText(rs.value(r, c));
    return out;
}

// The receipts list after 查询 with every date open.
void queryAll(StatListWindow& form)
{
    // Opening comes first because it sets the default filters, with both dates unticked, so the
    // following 查询 lists every record the session may see.
    form.FormShow();
    form.tbQueryClick();
}

}  // namespace

class TestStatLists : public QObject {
    Q_OBJECT
private slots:
    // Every list opens empty, its commands off until the first 查询, with its texts and
    // the shipped layout of its designed columns.
    void opensEmpty_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("caption");
        // Each row is named by the kind's layoutName and carries its index and caption. This needs
        // StatLists::all() to hold at least six kinds, in the same order makeWindow uses.
        for (int i = 0; i < 6; ++i) QTest::newRow(qPrintable(StatLists::all().at(i)->layoutName)) << i << StatLists::all().at(i)->caption;
    }
    void opensEmpty()
    {
        QFETCH(int, list);
        QFETCH(QString, caption);
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        std::unique_ptr<StatListWindow> form = makeWindow(list);
        form->FormShow();
        QCOMPARE(form->windowTitle(), caption);
        // The expected list holds the labeled buttons only, in toolbar order, each under its own
        // object name.
        QCOMPARE(toolTexts(form->ToolBar1),
                 (QStringList{"tbQuery=查询", "tbFirst=首项", "tbPrior=前项", "tbNext=后项", "tbLast=末项", "tbPrint=打印",
                              "tbSet=设置", "tbExpert=导出", "tbExit=退出"}));
        // Before the first 查询 every command that works on listed rows is off; only 查询 and 退出 are
        // on.
        for (QToolButton* b : {form->tbFirst, form->tbPrior, form->tbNext, form->tbLast, form->tbPrint, form->tbset,
                               form->tbExport})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(form->tbQuery->isEnabled() && form->tbExit->isEnabled());
        QVERIFY(!form->QryTable->isOpen());
        // The publisher panel text ends with two spaces in these windows.
        QCOMPARE(form->StatusPanels[3]->text(), PublisherText + QStringLiteral("  "));
        // The grid's columns must equal the kind's declared columns, meaning the shipped layout
        // has not been altered.
        QCOMPARE(form->DBGridEh1->columns(), form->kind().columns);
        // Only lists 0, 1 and 2 show a footer; lists 3 to 5 have none.
        QCOMPARE(form->DBGridEh1->footerVisible(), list < 3);
        const QDate today = QDate::currentDate();
        // Both pickers start unticked, but they are preset to the first of this month and to
        // today, so ticking one uses those dates.
        QVERIFY(!form->filters()->dtpFromDate->isChecked() && !form->filters()->dtpToDate->isChecked());
        QCOMPARE(form->filters()->dtpFromDate->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(form->filters()->dtpToDate->date(), today);
        // Each text filter of the kind needs a box in the panel and a QLabel whose buddy is that
        // box and whose text is the filter's label. A missing box or label fails under the control
        // or label name.
        for (const StatTextFilter& f : form->kind().texts) {
            QWidget* box = form->filters()->box(f.control);
            QVERIFY2(box, qPrintable(f.control));
            const auto labels = form->findChildren<QLabel*>();
            QVERIFY2(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->buddy() == box && l->text() == f.label; }),
                     qPrintable(f.label));
        }

        // 查询 lists every record, counts them and switches the commands on.
        form->tbQueryClick();
        QVERIFY(form->QryTable->isOpen());
        // The status panel reads "记录数/" followed by the row count, whatever that count is.
        QCOMPARE(form->StatusPanels[2]->text(), QStringLiteral("记录数/") + QString::number(form->QryTable->rowCount()));
        for (QToolButton* b : {form->tbFirst, form->tbPrior, form->tbNext, form->tbLast, form->tbPrint, form->tbset,
                               form->tbExport})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // A successful query must not raise any message box.
        QVERIFY(s.messages.shown().isEmpty());
    }

    // The filter boxes reach the statement, typed wildcards as plain characters; the data
    // scope holds whatever is typed.
    void filtersThroughTheWindow_data() { addEngineRows(); }
    void filtersThroughTheWindow()
    {
        QFETCH(QString, engine);
        // The session runs as 张伟 with scope 1, so only that operator's contracts qualify and the
        // salesperson box is fixed to the name.
        TestSession s(engine, QStringLiteral("张伟"), 1);
        seedLists(s.db());
        TfrmSKdetailTJ form;
        form.FormShow();
        // The operator's own name, fixed.
        QComboBox* salespeople = form.filters()->comboBox(QStringLiteral("cbbempname"));
        QVERIFY(!salespeople->isEnabled());
        QCOMPARE(salespeople->currentText(), QStringLiteral("张伟"));
        // Ctrl+Q in the name box runs the query. The "_" is matched as a literal character, not as
        // the LIKE one-character wildcard, so only R4, whose name holds an underscore, comes back.
        form.filters()->lineEdit(QStringLiteral("edtname"))->setText(QStringLiteral("_"));
        QTest::keyClick(form.filters()->lineEdit(QStringLiteral("edtname")), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(fieldTexts(*form.QryTable, QStringLiteral("F_oldcode")), QStringList{"R4"});
        form.filters()->lineEdit(QStringLiteral("edtname"))->clear();
        // With the name cleared and the direction set to item 1, the operator's own lines R1, R2
        // and R4 meet the receivable lines R1, R2 and R5, leaving R1 and R2.
        form.filters()->radioGroup(QStringLiteral("RadioGroup1"))->item(1)->click();
        form.tbQueryClick();
        QCOMPARE(fieldTexts(*form.QryTable, QStringLiteral("F_oldcode")), (QStringList{"R1", "R2"}));
        // An inclusive end date of 2024-03-31 keeps R1 and drops R2, whose line falls later.
        form.filters()->dtpToDate->setChecked(true);
        form.filters()->dtpToDate->setDate(QDate(2024, 3, 31));
        form.tbQueryClick();
        QCOMPARE(fieldTexts(*form.QryTable, QStringLiteral("F_oldcode")), QStringList{"R1"});
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数/1"));
    }

    // Drop-downs of a code list offer its values when they take the focus, keeping what
    // they hold; the contract type and parties are picked with their pickers.
    void boxesAndPickers()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        // The inserted client gives the client picker a row to locate by name.
        s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name, F_useFlag) values (?, ?, 0)"),
                                  QStringLiteral("0001"), QStringLiteral("甲公司")));
        TfrmSKdetailTJ form;
        // The window is shown, not opened through FormShow, because code-list boxes fill
        // themselves when they take the focus.
        form.show();
        QComboBox* state = form.filters()->comboBox(QStringLiteral("cbbStatus"));
        state->setEditText(QStringLiteral("执行"));
        // A FocusIn event is sent straight to the box. The test then checks that the box loads
        // every t_code row of type "status" while keeping the partial text it already held.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(state, &focusIn);
        QCOMPARE(state->count(),
                 s.db().scalar(SqlBuilder(QStringLiteral("select count(*) from t_code where F_type = ?"), "status")).toInt());
        QCOMPARE(state->itemText(0), QStringLiteral("未执行"));
        QCOMPARE(state->currentText(), QStringLiteral("执行"));
        // The department box is filled without any department being chosen.
        QComboBox* departments = form.filters()->comboBox(QStringLiteral("cbbDept"));
        QVERIFY(departments->count() > 0);
        QVERIFY(departments->currentText().isEmpty());

        // Scripts the modal dialogs. In the tree picker it selects the exact node 工程合同 anywhere in
        // the tree, confirms it and returns the dialog's own result. In the client dialog it moves
        // to 甲公司 and accepts. Any other dialog is rejected.
        DialogScript play([&](QDialog* dlg) {
            if (auto* tree = qobject_cast<TFrmTreeCodeMan*>(dlg)) {
                const auto found = tree->tvTree->findItems(QStringLiteral("工程合同"), Qt::MatchExactly | Qt::MatchRecursive);
                tree->tvTree->setCurrentItem(found.value(0));
                tree->btnOKClick();
                return tree->result();
            }
            if (auto* clients = qobject_cast<TDlgCltXz*>(dlg)) {
                clients->QryClient->locate(QStringLiteral("F_Name"), QStringLiteral("甲公司"));
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        form.filters()->pickType();
        // The picked type shows as its full path in the box and is also stored as pickedType. In
        // the queries, pickedType is what turns the type filter into "this type and below".
        QCOMPARE(form.filters()->lineEdit(QStringLiteral("cbeType"))->text(), QStringLiteral("\\\\工程合同"));
        QCOMPARE(form.filters()->filter().pickedType, QStringLiteral("\\\\工程合同"));
        // pickClient writes the chosen client's name into the edit it is given, here party B's
        // box.
        form.filters()->pickClient(form.filters()->lineEdit(QStringLiteral("cbeClient2")));
        QCOMPARE(form.filters()->lineEdit(QStringLiteral("cbeClient2"))->text(), QStringLiteral("甲公司"));
    }

    // The navigation buttons and their keys; Esc closes.
    void navigationAndKeys()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        TfrmSKdetailTJ form;
        form.show();
        // Key clicks only reach the grid once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.tbQueryClick();
        form.DBGridEh1->setFocus();
        // End moves to the last row, which switches off 后项 and 末项 and leaves 首项 and 前项 on.
        QTest::keyClick(form.DBGridEh1, Qt::Key_End);
        QCOMPARE(form.QryTable->currentRow(), form.QryTable->rowCount() - 1);
        QVERIFY(!form.tbLast->isEnabled() && !form.tbNext->isEnabled());
        QVERIFY(form.tbFirst->isEnabled() && form.tbPrior->isEnabled());
        // PageUp moves back one row, not one page, just as 前项 does.
        QTest::keyClick(form.DBGridEh1, Qt::Key_PageUp);
        QCOMPARE(form.QryTable->currentRow(), form.QryTable->rowCount() - 2);
        QVERIFY(form.tbNext->isEnabled());
        QTest::keyClick(form.DBGridEh1, Qt::Key_Home);
        QCOMPARE(form.QryTable->currentRow(), 0);
        QVERIFY(!form.tbFirst->isEnabled() && !form.tbPrior->isEnabled());
        // A disabled command's key does nothing.
        QTest::keyClick(form.DBGridEh1, Qt::Key_PageUp);
        QCOMPARE(form.QryTable->currentRow(), 0);
        QTest::keyClick(form.DBGridEh1, Qt::Key_PageDown);
        QCOMPARE(form.QryTable->currentRow(), 1);
        // Esc closes the window, which the test checks by visibility.
        QTest::keyClick(form.DBGridEh1, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    // Payable rows in red on the button face; the receipts list skips memo columns when
    // sorting by a title, the execution list sorts every column, the change list none.
    void coloursAndSorting()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        seedSummaries(s.db());
        TfrmSKdetailTJ receipts;
        queryAll(receipts);
        // R3 is a payable line, so its row gets red text on the palette's button colour.
        QVERIFY(receipts.QryTable->locate(QStringLiteral("F_oldcode"), QStringLiteral("R3")));
        QColor text, background;
        QVERIFY(receipts.DBGridEh1->rowColors(receipts.QryTable->currentRow(), &text, &background));
        QCOMPARE(text, QColor(Qt::red));
        QCOMPARE(background, receipts.palette().color(QPalette::Button));
        QVERIFY(receipts.QryTable->locate(QStringLiteral("F_oldcode"), QStringLiteral("R1")));
        // The colours are reset first. R1 is receivable, so no text colour may be set; the return
        // value is not checked for this row.
        text = background = QColor();
        receipts.DBGridEh1->rowColors(receipts.QryTable->currentRow(), &text, &background);
        QVERIFY(!text.isValid());

        const int memo = receipts.DBGridEh1->columnPosition(QStringLiteral("F_memo1"));
        const int oldCode = receipts.DBGridEh1->columnPosition(QStringLiteral("F_oldcode"));
        // A click on the memo column's title leaves the sort empty. Two clicks on F_oldcode sort
        // it descending, which puts R6 first.
        receipts.DBGridEh1TitleClick(memo);
        QVERIFY(receipts.QryTable->sortSpec().isEmpty());
        receipts.DBGridEh1TitleClick(oldCode);
        receipts.DBGridEh1TitleClick(oldCode);
        QCOMPARE(fieldTexts(*receipts.QryTable, QStringLiteral("F_oldcode")).first(), QStringLiteral("R6"));

        TfrmZXdetailTJ execution;
        queryAll(execution);
        // In the execution list the remark column sorts too.
        execution.DBGridEh1TitleClick(execution.DBGridEh1->columnPosition(QStringLiteral("F_ZXmem")));
        QVERIFY(!execution.QryTable->sortSpec().isEmpty());

        TfrmBGdetailTJ changes;
        changes.FormShow();
        // The change list is switched to history (item 1) so it lists rows. A title click must
        // leave their order unchanged and show no sort marker.
        changes.filters()->periodGroup->item(1)->click();
        changes.tbQueryClick();
        const QStringList order = fieldTexts(*changes.QryTable, QStringLiteral("F_operName"));
        changes.DBGridEh1TitleClick(0);
        QCOMPARE(fieldTexts(*changes.QryTable, QStringLiteral("F_operName")), order);
        QCOMPARE(changes.DBGridEh1->sortMarker(0), SortMarker::None);

        TfrmSKtotalTJ summary;
        queryAll(summary);
        // Payable contracts are red in the per-contract summary as well; S-03 is one of them.
        QVERIFY(summary.QryTable->locate(QStringLiteral("F_HTcode"), QStringLiteral("S-03")));
        text = QColor();
        summary.DBGridEh1->rowColors(summary.QryTable->currentRow(), &text, &background);
        QCOMPARE(text, QColor(Qt::red));
    }

    // "本年" hides the change-date pickers and lists this year's changes; "历史" shows
    // them, and unticked they cover everything. The date line follows.
    void changePeriod()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        TfrmBGdetailTJ form;
        form.show();
        StatFilterPanel* f = form.filters();
        // Item 0 (this year) is chosen at opening, and the change-date pickers are hidden. The
        // date pickers here are named dtpFromdate and dtpFromDate1; dtpFromDate1 is unticked and
        // set to a first of the month.
        QCOMPARE(f->periodGroup->itemIndex(), 0);
        QVERIFY(!f->dtpFromDate->isVisible());
        QCOMPARE(f->dtpFromDate->objectName(), QStringLiteral("dtpFromdate"));
        QVERIFY(f->dtpFromDate1 && !f->dtpFromDate1->isChecked());
        QCOMPARE(f->dtpFromDate1->date().day(), 1);
        // This year lists only B2 and B4, and the date line spans 1 January to 31 December of
        // kYear.
        form.tbQueryClick();
        QCOMPARE(fieldTexts(*form.QryTable, QStringLiteral("F_operName")), (QStringList{"B2", "B4"}));
        QCOMPARE(form.GetReportValue(QStringLiteral("memoDate")).toString(),
                 QStringLiteral("日    期：自 %1年01月01日 至 %1年12月31日").arg(kYear));
        // History shows the pickers, and with nothing ticked all 4 changes are listed. The date
        // line then names neither end: 启用系统 to 当前日期.
        f->periodGroup->item(1)->click();
        QVERIFY(f->dtpFromDate->isVisible());
        form.tbQueryClick();
        QCOMPARE(form.QryTable->rowCount(), 4);
        QCOMPARE(form.GetReportValue(QStringLiteral("memoDate")).toString(),
                 QStringLiteral("日    期：自 启用系统 至 当前日期"));
        // The change-item box offers 12 entries.
        QCOMPARE(f->comboBox(QStringLiteral("cbbBGitem"))->count(), 12);
    }

    // 打印 previews the template with the date line and the organisation, nothing when
    // the list is empty; 设置 opens the designer; 导出 offers the list's title. The
    // printed summary is written as a PDF.
    void printDesignExport_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("exportTitle");
        QTest::newRow("receipts") << 0 << "合同收款明细统计列表";
        QTest::newRow("per contract") << 1 << "合同收款汇总统计列表";
        QTest::newRow("reminders") << 4 << "合同提醒统计列表";
        QTest::newRow("changes") << 5 << "合同变更记录查询统计列表";
    }
    void printDesignExport()
    {
        QFETCH(int, list);
        QFETCH(QString, exportTitle);
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        seedSummaries(s.db());
        // SysCode is global. It is set so the printed page must name the organisation, and it is
        // cleared before the assertions so that a failing check cannot leave it set for later
        // tests.
        SysCode = QStringLiteral("测试单位");
        std::unique_ptr<StatListWindow> form = makeWindow(list);
        form->FormShow();
        // Only the change list has a period group. It is switched to history so that list has rows
        // to print.
        if (form->filters()->periodGroup) form->filters()->periodGroup->item(1)->click();
        QStringList opened;
        QString html;
        const QString pdf = s.home.file(QStringLiteral("list.pdf"));
        bool written = false;
        // Records each dialog's class. A preview has its HTML captured and is written to a PDF;
        // every dialog is then rejected.
        DialogScript script([&](QDialog* d) {
            opened << d->metaObject()->className();
            if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) {
                html = preview->html;
                written = preview->ExportPdf(pdf);
            }
            return int(QDialog::Rejected);
        });
        // With nothing listed yet, 打印 opens no dialog at all.
        form->tbPrintClick();   // nothing listed yet
        QVERIFY(opened.isEmpty());
        form->tbQueryClick();
        form->tbPrintClick();
        form->tbsetClick();
        SysCode.clear();
        // 打印 must open exactly the preview, and 设置 exactly the designer, in that order.
        QCOMPARE(opened, (QStringList{"TfrmReportPreview", "TfrmReportDesign"}));
        QVERIFY(html.contains(QStringLiteral("测试单位")));
        QVERIFY(html.contains(form->GetReportValue(QStringLiteral("memoDate")).toString()));
        QVERIFY(written);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly) && file.readAll().startsWith("%PDF"));

        const QString xlsx = s.home.file(QStringLiteral("list.xlsx"));
        // The queued answer stands in for the save-file choice. proposed records the file name
        // offered, which has to end with the list's title plus ".xlsx".
        s.desk.fileAnswers.enqueue(xlsx);
        form->tbExportClick();
        QVERIFY(QFileInfo(xlsx).size() > 0);
        QVERIFY(s.desk.proposed.value(0).endsWith(exportTitle + QStringLiteral(".xlsx")));
        QVERIFY(s.messages.shown().isEmpty());
    }

    // Each statistics command of the main window opens its window, placed and modal.
    void mainWindowCommands()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        QStringList opened;
        DialogScript script([&](QDialog* d) {
            opened << d->metaObject()->className() + QLatin1Char(' ') + d->windowTitle();
            return int(QDialog::Rejected);
        });
        // Each code must be enabled, and triggering it must open its window modally under the
        // expected class and title, in this order.
        for (const int code : {401, 403, 404, 405, 406, 407, 408}) {
            QVERIFY(main.action(code)->isEnabled());
            main.action(code)->trigger();
        }
        QCOMPARE(opened, (QStringList{"TfrmCltStatCx 合同统计分析图表", "TfrmSKdetailTJ 合同收款明细统计列表",
                                      "TfrmSKtotalTJ 合同收款汇总统计列表", "TfrmKHSKtotalTJ 客户合同收款汇总统计列表",
                                      "TfrmZXdetailTJ 合同执行情况统计列表", "TfrmTXdetailTJ 合同提醒统计列表",
                                      "TfrmBGdetailTJ 合同变更记录查询统计列表"}));
        // Code 402 opens no statistics window, so OpenStatistics returns false.
        QVERIFY(!OpenStatistics(402, &main));
    }

    // A failing statement is reported; the count still reads 记录数/.
    void failingQuery()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        // Renaming the receipts table makes the list's statement fail when it runs.
        s.db().execute(QStringLiteral("alter table t_SKrec rename to t_SKrec_gone"));
        TfrmSKdetailTJ form;
        queryAll(form);
        // One message with the connection text is shown at level 3. The count falls back to
        // "记录数/0", yet 打印 is still switched on after the failed query.
        QCOMPARE(s.messages.texts(), QStringList{"打开操作失败，请检查数据连接... "});
        QCOMPARE(s.messages.shown().first().second, 3);
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数/0"));
        QVERIFY(form.tbPrint->isEnabled());
    }
};

// QTEST_MAIN sets up a QApplication, which the windows and their key and focus events need.
QTEST_MAIN(TestStatLists)
#include "tst_statlists.moc"
