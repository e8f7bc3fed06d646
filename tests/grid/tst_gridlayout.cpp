// Stored grid layouts and the grid dialogs: loader, saver, column chooser, custom
// titles, sort dialog and value entry.
#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/grid/GridLayout.h"
#include "app/grid/GridLayoutStore.h"
#include "app/grid/uDLGeditCurList.h"
#include "app/grid/uFrmDispFieldXZ.h"
#include "app/grid/ufrmRowArrangeGl.h"
#include "app/PubUnit.h"
#include "platform/db/RecordSet.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

namespace {


// Three columns that stand for a grid's built-in layout. Tests compare against them to prove that
// a failed or empty load leaves the grid as it was.
QList<GridColumn> designed()
{
    return {GridColumn(QStringLiteral("F_code"), QStringLiteral("编号"), 90),
            GridColumn(QStringLiteral("F_name"), QStringLiteral("名称"), 150),
            GridColumn(QStringLiteral("F_type"), QStringLiteral("类型"), 120)};
}

// Field names in column order, for comparing order without titles.
QStringList fields(const QList<GridColumn>& columns)
{
    QStringList out;
    for (const GridColumn& c : columns) out << c.fieldName;
    return out;
}

// Everything stored, row by row, to see that nothing changed.
QStringList storedRows(Database& db)
{
    // Sorting by grid name, order and field gives a stable row order, so two snapshots are equal
    // only when no stored row changed.
    RecordSet rs(&db);
    rs.open(QStringLiteral("select * from cfg_Grid order by F_name, F_Order, F_fieldname"));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c) cells << rs.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Inserts one stored column row with width 70, visible, read-only, no format and no footer. Only
// the grid name, field, caption and order vary.
void addLayoutRow(Database& db, const QString& grid, const QString& field, const QString& caption, int order)
{
    db.execute(SqlBuilder(QStringLiteral("insert into cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, "
                                         "F_ReadOnly, F_Order, F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) "
                                         "values (?, ?, ?, 70, 1, 1, ?, 0, '', '', 0)"),
                          grid, field, caption, order));
}

}  // namespace

class TestGridLayout : public QObject {
    Q_OBJECT
private slots:
    // The shipped layouts show common values whole: contract numbers, voucher numbers,
    // dates and entry moments.
    void shippedWidthsFitCommonValues_data()
    {
        // Each row names a stored grid, one of its fields, and a typical value that the shipped
        // width must show whole.
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        const QString contract = QStringLiteral("HT-20240105-001");
        const QString voucher = QStringLiteral("记-202112-0001");
        const QString moment = QStringLiteral("2024-01-05 16:45:30");
        const QString date = QStringLiteral("2024-01-05");
        QTest::newRow("主列表 合同编号") << "clientmain" << "F_code" << contract;
        QTest::newRow("合同档案记录选择 合同编号") << "dlgcontractxz" << "F_code" << contract;
        QTest::newRow("合同档案记录选择 签订日期") << "dlgcontractxz" << "F_date" << date;
        QTest::newRow("收付款项管理 合同编号") << "ShouKuanMan" << "F_code" << contract;
        QTest::newRow("收付款项管理 原始单号") << "ShouKuanMan" << "F_Oldcode" << voucher;
        QTest::newRow("收付款项管理 日期") << "ShouKuanMan" << "F_date" << date;
        QTest::newRow("收付款项管理 签订日期") << "ShouKuanMan" << "c_date" << date;
        QTest::newRow("合同附件管理 合同编号") << "HTFJman" << "F_code" << contract;
        QTest::newRow("合同附件管理 签订") << "HTFJman" << "c_date" << date;
        QTest::newRow("合同附件管理 录入日期") << "HTFJman" << "F_editDate" << moment;
        QTest::newRow("收付款项 票据号码") << "detail2" << "F_OldCode" << voucher;
        QTest::newRow("收付款项 发生日期") << "detail2" << "F_date" << date;
        QTest::newRow("执行情况 编辑日期") << "detail3" << "F_editDate" << moment;
        QTest::newRow("合同提醒 编辑日期") << "detail4" << "F_editDate" << moment;
        QTest::newRow("合同变更 合同编号") << "detail5" << "F_HTcode" << contract;
        QTest::newRow("合同变更 制单日期") << "detail5" << "F_editDate" << moment;
    }
    void shippedWidthsFitCommonValues()
    {
        QFETCH(QString, grid);
        QFETCH(QString, field);
        QFETCH(QString, value);
        TestSession s(QStringLiteral("sqlite"));
        // Reads the shipped width for that grid and field from cfg_Grid.
        const int width = s.db()
                              .scalar(SqlBuilder(QStringLiteral("select F_Width from cfg_Grid where F_name = ? and "
                                                                "F_fieldname = ?"),
                                                 grid, field))
                              .toInt();
        DBGridEh shown;
        // A plain DBGridEh supplies the font the grid draws with. A value 100 pixels wide needs a
        // column of at least 112.
        const int needed = shown.fontMetrics().horizontalAdvance(value) + 12;   // the cell's margins
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void storedLayoutReplacesTheDesignedColumns_data() { addEngineRows(); }
    void storedLayoutReplacesTheDesignedColumns()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        DBGridEh grid;
        grid.setColumns(designed());

        QVERIFY(LoadGridLayout(&grid, QStringLiteral("ClientMain")));   // names compare without case
        const QList<GridColumn> cols = grid.columns();
        // The stored layout for clientmain has 29 columns and fully replaces the three designed
        // ones.
        QCOMPARE(cols.size(), 29);
        QCOMPARE(cols.at(0).fieldName, QStringLiteral("F_code"));
        QCOMPARE(cols.at(0).width, 140);
        // findColumn finds a column's position by its field name.
        const GridColumn amount = cols.at(findColumn(cols, QStringLiteral("F_totalPrice")));
        QCOMPARE(amount.title, QStringLiteral("合同金额"));
        QCOMPARE(amount.displayFormat, QStringLiteral(",0.00"));
        QCOMPARE(amount.footerKind, FooterKind::Sum);
        QCOMPARE(amount.alignment, GridAlign::Right);
        const GridColumn name = cols.at(1);
        QCOMPARE(name.footerKind, FooterKind::Static);
        QCOMPARE(name.footerText, QStringLiteral("合  计"));
        QCOMPARE(cols.at(findColumn(cols, QStringLiteral("F_ZF1"))).visible, false);
        // The static footer of position 1 shows in the grid at once after loading.
        QCOMPARE(grid.footerText(1), QStringLiteral("合  计"));
        // A successful load shows no message.
        QVERIFY(s.messages.shown().isEmpty());
    }

    void gridWithoutStoredRowsKeepsItsColumnsAndSavesNothing_data() { addEngineRows(); }
    void gridWithoutStoredRowsKeepsItsColumnsAndSavesNothing()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QStringList before = storedRows(s.db());
        DBGridEh grid;
        grid.setColumns(designed());
        // With no stored rows the loader returns false and the designed columns stay.
        QVERIFY(!LoadGridLayout(&grid, QStringLiteral("nosuchgrid")));
        QCOMPARE(grid.columns(), designed());
        grid.setColumnTitle(0, QStringLiteral("改过的标题"));
        SaveGridLayout(&grid, QStringLiteral("nosuchgrid"));
        // Saving under a name with no stored rows adds none, so even a changed title leaves
        // cfg_Grid exactly as it was.
        QCOMPARE(storedRows(s.db()), before);
        QVERIFY(s.messages.shown().isEmpty());
    }

    void rowsWithoutAFieldAreNeverShown_data() { addEngineRows(); }
    void rowsWithoutAFieldAreNeverShown()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // Rows go in out of order, and the middle one has an empty field name.
        addLayoutRow(s.db(), QStringLiteral("testgrid"), QStringLiteral("F_name"), QStringLiteral("名称"), 2);
        addLayoutRow(s.db(), QStringLiteral("testgrid"), QString(), QStringLiteral("空字段"), 1);
        addLayoutRow(s.db(), QStringLiteral("testgrid"), QStringLiteral("F_code"), QStringLiteral("编号"), 0);
        DBGridEh grid;
        grid.setColumns(designed());
        QVERIFY(LoadGridLayout(&grid, QStringLiteral("TESTGRID")));
        // The loader orders by F_Order and drops the row without a field, so two columns remain
        // and the designed ones are gone.
        QCOMPARE(fields(grid.columns()), (QStringList{"F_code", "F_name"}));
    }

    void savedLayoutKeepsWhatTheUserLeft_data() { addEngineRows(); }
    void savedLayoutKeepsWhatTheUserLeft()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const int storedCount = storedRows(s.db()).size();
        DBGridEh grid;
        grid.resize(900, 300);
        QVERIFY(LoadGridLayout(&grid, QStringLiteral("clientmain")));
        // Moving visual index 5 to the front shifts the others, so position 1 becomes F_code,
        // which logicalColumn(1) then resizes.
        grid.horizontalHeader()->moveSection(5, 0);               // 合同金额 first
        grid.horizontalHeader()->resizeSection(grid.logicalColumn(1), 321);
        grid.setColumnTitle(2, QStringLiteral("客户's名称"));      // a quote is just a character
        QList<GridColumn> withExtra = grid.columns();
        withExtra << GridColumn(QStringLiteral("F_extra"), QStringLiteral("未存储的列"));
        // The extra column has no stored row, which tests what saving does with it.
        grid.setColumns(withExtra);

        SaveGridLayout(&grid, QStringLiteral("ClientMain"));
        QVERIFY2(s.messages.shown().isEmpty(), qPrintable(s.messages.texts().join(QLatin1Char('\n'))));
        // Saving writes only rows that already exist, so the row count is unchanged.
        QCOMPARE(storedRows(s.db()).size(), storedCount);   // no row for the extra column

        const QList<GridColumn> stored = GridLayoutStore::read(s.db(), QStringLiteral("clientmain"));
        QCOMPARE(stored.size(), 29);
        // Stored rows come back in the saved visual order, and the amount column keeps its Sum
        // footer and format.
        QCOMPARE(stored.at(0).fieldName, QStringLiteral("F_totalPrice"));
        QCOMPARE(stored.at(1).fieldName, QStringLiteral("F_code"));
        QCOMPARE(stored.at(1).width, 321);
        QCOMPARE(stored.at(2).title, QStringLiteral("客户's名称"));
        QCOMPARE(stored.at(0).footerKind, FooterKind::Sum);
        QCOMPARE(stored.at(0).displayFormat, QStringLiteral(",0.00"));
    }

    void hiddenColumnStaysHiddenOnlyWhenSaved_data() { addEngineRows(); }
    void hiddenColumnStaysHiddenOnlyWhenSaved()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        QStringList listed;
        // Records every listed title, unticks the second entry and confirms. Any dialog other than
        // the chooser is rejected.
        DialogScript untickSecond([&](QDialog* d) {
            auto* chooser = qobject_cast<TFrmDispFieldXZ*>(d);
            if (!chooser) return int(QDialog::Rejected);
            for (int i = 0; i < chooser->CheckListBox1->count(); ++i) listed << chooser->CheckListBox1->item(i)->text();
            chooser->CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
            chooser->btnOKClick();
            return chooser->result();
        });
        // Builds a fresh grid from the stored layout each time, so it shows what was saved and not
        // what another grid holds.
        auto opened = [] {
            auto grid = std::make_unique<DBGridEh>();
            LoadGridLayout(grid.get(), QStringLiteral("clientmain"));
            return grid;
        };

        auto first = opened();
        QVERIFY(ChooseGridColumns(first.get()));
        QCOMPARE(listed.at(0), QStringLiteral("合同编号"));
        QCOMPARE(listed.at(18), QStringLiteral("F_ZF1"));   // a column without caption is listed by its field
        QCOMPARE(first->gridColumn(1).visible, false);
        // Unticking marks the column invisible and also hides its header section.
        QVERIFY(first->horizontalHeader()->isSectionHidden(first->logicalColumn(1)));
        QCOMPARE(opened()->gridColumn(1).visible, true);   // not saved: back again

        SaveGridLayout(first.get(), QStringLiteral("clientmain"));
        // Once saved, a freshly loaded grid has the column hidden.
        QCOMPARE(opened()->gridColumn(1).visible, false);
    }

    void gridMenuChoosesAndSavesAfterAsking()
    {
        TestSession s(QStringLiteral("sqlite"));
        DBGridEh grid;
        LoadGridLayout(&grid, QStringLiteral("clientmain"));
        // The grid name is given in mixed case. The menu has two actions: choose columns and save.
        QMenu* menu = GridLayoutMenu(&grid, QStringLiteral("clientMain"));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("显示字段列表"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("保存当前设置"));
        DialogScript untick([](QDialog* d) {
            auto* chooser = qobject_cast<TFrmDispFieldXZ*>(d);
            chooser->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
            chooser->btnOKClick();
            return chooser->result();
        });
        // The first action runs the chooser, whose script unticks column 0.
        menu->actions().at(0)->trigger();
        QCOMPARE(grid.gridColumn(0).visible, false);

        s.messages.answer(2);   // not saved
        menu->actions().at(1)->trigger();
        QCOMPARE(GridLayoutStore::read(s.db(), QStringLiteral("clientmain")).at(0).visible, true);
        s.messages.answer(1);
        // With answer 1 the save goes ahead, so column 0 is stored as hidden.
        menu->actions().at(1)->trigger();
        QCOMPARE(GridLayoutStore::read(s.db(), QStringLiteral("clientmain")).at(0).visible, false);
        // Both save actions asked the same question, whether the answer saved or not.
        QCOMPARE(s.messages.texts(), (QStringList{"真的要保存当前网格设置吗？", "真的要保存当前网格设置吗？"}));
    }

    void chooserCancelChangesNothing()
    {
        DBGridEh grid;
        grid.setColumns(designed());
        // Unticks an entry, then cancels.
        DialogScript cancel([](QDialog* d) {
            auto* chooser = qobject_cast<TFrmDispFieldXZ*>(d);
            chooser->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
            chooser->btnCancelClick();
            return chooser->result();
        });
        // ChooseGridColumns returns false on cancel, and the columns stay exactly as designed.
        QVERIFY(!ChooseGridColumns(&grid));
        QCOMPARE(grid.columns(), designed());
    }

    void databaseFailureIsReported()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Dropping the table makes every statement against cfg_Grid fail.
        s.db().execute(QStringLiteral("drop table cfg_Grid"));
        DBGridEh grid;
        grid.setColumns(designed());
        // The failed load returns false and leaves the designed columns in place.
        QVERIFY(!LoadGridLayout(&grid, QStringLiteral("clientmain")));
        QCOMPARE(grid.columns(), designed());
        // One statement runs for each of the three designed columns, and each reports its own
        // failure.
        SaveGridLayout(&grid, QStringLiteral("clientmain"));
        const QString failed = QStringLiteral("操作失败，请检查数据连接... ");
        // The loader's message, then one for each column's statement.
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{failed, 3}, {failed, 3}, {failed, 3}, {failed, 3}}));
    }

    void customFieldKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        // The rows check the ends of three ranges, a lowercase name, an ordinary field, and F_SZ4,
        // which lies just past a range and gives 0.
        QTest::newRow("zf1") << "F_ZF1" << 1;
        QTest::newRow("zf5 lower") << "f_zf5" << 5;
        QTest::newRow("sz1") << "F_SZ1" << 6;
        QTest::newRow("sz3") << "F_SZ3" << 8;
        QTest::newRow("rq1") << "F_RQ1" << 9;
        QTest::newRow("rq3") << "F_RQ3" << 11;
        QTest::newRow("other") << "F_code" << 0;
        QTest::newRow("sz4 not custom") << "F_SZ4" << 0;
    }
    void customFieldKeys()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QCOMPARE(customFieldKey(field), key);
    }

    void customColumnsTakeTheirTitlesFromSettings()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Each setting gets a distinct title, so a column's title shows which key it used.
        // KeyValues is global, so it is cleared at the end for later slots.
        for (int i = 1; i <= 11; ++i) KeyValues[i] = QStringLiteral("设置%1").arg(i);
        // Changing the stored caption of F_ZF2 shows that the setting wins over the stored
        // caption.
        s.db().execute(SqlBuilder(QStringLiteral("update cfg_Grid set F_Caption = ? where F_fieldname = ?"), "别的标题",
                                  "F_ZF2"));
        DBGridEh grid;
        QVERIFY(LoadGridLayout(&grid, QStringLiteral("clientmain")));
        // ApplyGridFormats gives custom columns their titles from KeyValues. F_code is not custom
        // and keeps its stored title.
        ApplyGridFormats(&grid);
        auto title = [&](const char* field) { return grid.gridColumn(grid.columnPosition(QLatin1String(field))).title; };
        QCOMPARE(title("F_ZF2"), QStringLiteral("设置2"));
        QCOMPARE(title("F_SZ1"), QStringLiteral("设置6"));
        QCOMPARE(title("F_RQ3"), QStringLiteral("设置11"));
        QCOMPARE(title("F_code"), QStringLiteral("合同编号"));
        for (auto& k : KeyValues) k.clear();
    }

    void sortTextFollowsMarksAndPriority()
    {
        TfrmRowArrangeGl dlg;
        // One table row per column, with the title in cell 0 and the direction text in cell 1.
        dlg.LoadColumns(designed());
        QCOMPARE(dlg.vleList->rowCount(), 3);
        QCOMPARE(dlg.vleList->item(1, 0)->text(), QStringLiteral("名称"));
        auto direction = [&](int row) { return dlg.vleList->item(row, 1)->text(); };

        dlg.ListDblClick(2);
        dlg.ListDblClick(2);
        dlg.ListDblClick(2);
        QCOMPARE(direction(2), QString());   // empty → 升序 → 降序 → empty
        dlg.ListDblClick(0);
        dlg.ListDblClick(0);
        dlg.ListDblClick(1);
        // Two double-clicks on row 0 give 降序, and one on row 1 gives 升序.
        QCOMPARE(direction(0), QStringLiteral("降序"));
        QCOMPARE(direction(1), QStringLiteral("升序"));
        dlg.btnOKClick();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // SortText lists marked rows from top to bottom as the lowercased field with ASC or DESC,
        // each followed by a comma; unmarked row 2 is left out.
        QCOMPARE(dlg.SortText(), QStringLiteral("f_code DESC,f_name ASC,"));

        // 名称 moved up takes the first priority; moving beyond the ends does nothing.
        dlg.vleList->setCurrentCell(1, 0);
        // Moving a row carries its marking with it, and the current row follows it up.
        dlg.btnUpClick();
        QCOMPARE(dlg.vleList->currentRow(), 0);
        // Already at the top, this second move changes nothing.
        dlg.btnUpClick();
        QCOMPARE(dlg.vleList->item(0, 0)->text(), QStringLiteral("名称"));
        QCOMPARE(direction(0), QStringLiteral("升序"));
        dlg.vleList->setCurrentCell(2, 0);
        dlg.btnDownClick();
        // At the bottom, a move down leaves the current row at 2.
        QCOMPARE(dlg.vleList->currentRow(), 2);
        dlg.btnOKClick();
        QCOMPARE(dlg.SortText(), QStringLiteral("f_name ASC,f_code DESC,"));

        dlg.btnCancelClick();
        // Cancelling clears the sort text.
        QCOMPARE(dlg.SortText(), QString());
    }

    void duplicateCaptionsSortByTheFirstColumn()
    {
        TfrmRowArrangeGl dlg;
        dlg.LoadColumns({GridColumn(QStringLiteral("F_FZR1"), QStringLiteral("负责人")),
                         GridColumn(QStringLiteral("F_FZR2"), QStringLiteral("负责人"))});
        // Row 1 is marked, yet the text names F_FZR1, the first column with that caption.
        dlg.ListDblClick(1);
        dlg.btnOKClick();
        QCOMPARE(dlg.SortText(), QStringLiteral("f_fzr1 ASC,"));
    }

    void arrangingSortsTheLoadedRowsOnOkOnly()
    {
        TestSession s(QStringLiteral("sqlite"));
        // B, C, A inserted so the F_ID order differs from the code order.
        for (const char* code : {"B", "C", "A"})
            s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code) values (1, ?)"), code));
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_ID"));
        DBGridEh grid;
        grid.setColumns(designed());
        grid.setRecords(&rs);
        auto codes = [&] { return QStringList{grid.cellText(0, 0), grid.cellText(1, 0), grid.cellText(2, 0)}; };

        int mode = 0;   // 0: mark 编号 descending and confirm, 1: cancel, 2: confirm without marks
        DialogScript play([&](QDialog* d) {
            auto* dlg = qobject_cast<TfrmRowArrangeGl*>(d);
            if (mode == 0) {
                // Two double-clicks mark row 0, 编号, descending.
                dlg->ListDblClick(0);
                dlg->ListDblClick(0);
            }
            if (mode == 1) {
                dlg->ListDblClick(0);
                dlg->btnCancelClick();
            } else {
                dlg->btnOKClick();
            }
            return dlg->result();
        });
        // On OK, ArrangeGridRows returns true and re-sorts the loaded rows into C, B, A.
        QVERIFY(ArrangeGridRows(&grid));
        QCOMPARE(codes(), (QStringList{"C", "B", "A"}));
        mode = 1;
        QVERIFY(!ArrangeGridRows(&grid));   // cancelling keeps the order there is
        QCOMPARE(codes(), (QStringList{"C", "B", "A"}));
        mode = 2;
        QVERIFY(ArrangeGridRows(&grid));    // nothing marked: the fetch order again
        // Confirming with nothing marked restores the F_ID order B, C, A.
        QCOMPARE(codes(), (QStringList{"B", "C", "A"}));
    }

    void valueEntryRefusesEmptyAndTakenNames()
    {
        TestSession s(QStringLiteral("sqlite"));
        // An empty file named 合同扫描1 in the images folder makes that name count as taken.
        QDir().mkpath(AppPaths::imagesDir());
        QFile taken(QDir(AppPaths::imagesDir()).filePath(QStringLiteral("合同扫描1")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();

        QStringList seen;
        // Tries a blank value, then a taken name, then a free one, and stops as soon as the dialog
        // accepts.
        DialogScript play([&](QDialog* d) {
            auto* dlg = qobject_cast<TDLGeditCurList*>(d);
            seen << dlg->windowTitle() << dlg->Label1->text() << dlg->edtCurValue->text();
            // A value of only spaces counts as empty.
            dlg->edtCurValue->setText(QStringLiteral("   "));
            dlg->btnOKClick();
            if (dlg->result() == QDialog::Accepted) return int(QDialog::Accepted);
            dlg->edtCurValue->setText(QStringLiteral("合同扫描1"));
            dlg->btnOKClick();
            if (dlg->result() == QDialog::Accepted) return int(QDialog::Accepted);
            dlg->edtCurValue->setText(QStringLiteral("合同扫描2"));
            dlg->btnOKClick();
            return dlg->result();
        });
        QCOMPARE(TDLGeditCurList::EnterName(QStringLiteral("请输入图片的名称："), QStringLiteral("scan")),
                 QStringLiteral("合同扫描2"));
        // The script saw the title, the label passed in, and the default "scan" already filled in.
        QCOMPARE(seen, (QStringList{"提示 ", "请输入图片的名称：", "scan"}));
        // Each refusal shows one message, and the dialog stays open for the next try.
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{QStringLiteral("当前输入不能为空！"), 0},
                                                                 {QStringLiteral("当前文件名已经存在，请更换图片名！"), 0}}));

        // A value for many rows is no picture name: a file of that name does not matter.
        seen.clear();
        s.messages.clear();
        // Value entry does not check files, so the second try, 合同扫描1, is accepted, and only the
        // blank message appears.
        QCOMPARE(TDLGeditCurList::EnterValue(), QStringLiteral("合同扫描1"));
        // Called without arguments, the dialog opens with an empty field.
        QCOMPARE(seen, (QStringList{"批量修改当前列", "请输入要填写的字段值：", ""}));
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("当前输入不能为空！")});
    }

    void cancelledValueEntryGivesNothing()
    {
        DialogScript cancel([](QDialog* d) {
            auto* dlg = qobject_cast<TDLGeditCurList*>(d);
            dlg->edtCurValue->setText(QStringLiteral("typed"));
            dlg->btnCancelClick();
            return dlg->result();
        });
        // Cancelling gives an empty string even though text was typed.
        QCOMPARE(TDLGeditCurList::EnterValue(QStringLiteral("F_name"), QStringLiteral("F_name")), QString());
    }
};

QTEST_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
