// The data grid: cell texts, footer, title sorting, column state, selection, colours.
#include "app/grid/DBGridEh.h"
#include "platform/db/RecordSet.h"
#include "tests/support/TestSupport.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace {

// Inserts one contract row. The client id comes from the last three characters of the code, so
// "HT-002" gives 2. Every row gets the same signing date. The memo and approver default to empty
// and the archived flag to 0, so most tests pass only the first five values.
void addContract(Database& db, const QString& code, const QString& name, double amount, const QString& begin,
                 const QString& memo = {}, const QString& approver = {}, int archived = 0)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_totalPrice, F_date, F_beginDate, "
                                         "F_memo1, F_SHemp, F_GDflag) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          code.right(3).toInt(), code, name, amount, "2024-03-01", begin, memo, approver, archived));
}

// Builds six columns whose positions the tests rely on: code (static footer text), name, amount
// (grouped two-decimal format with a summed footer), begin date, memo, and a field that no query
// returns. That last column at position 5 shows what the grid does with an absent field.
QList<GridColumn> contractColumns()
{
    GridColumn code(QStringLiteral("F_code"), QStringLiteral("合同编号"), 110);
    code.footerKind = FooterKind::Static;
    code.footerText = QStringLiteral("合  计");
    GridColumn amount(QStringLiteral("F_totalPrice"), QStringLiteral("合同金额"), 100);
    amount.displayFormat = QStringLiteral(",0.00");
    amount.footerKind = FooterKind::Sum;
    return {code, GridColumn(QStringLiteral("F_name"), QStringLiteral("合同名称"), 160), amount,
            GridColumn(QStringLiteral("F_beginDate"), QStringLiteral("合同开始日期"), 100),
            GridColumn(QStringLiteral("F_memo1"), QStringLiteral("合同主要内容"), 160),
            GridColumn(QStringLiteral("F_nosuchfield"), QStringLiteral("没有的字段"), 60)};
}

// Collects the display text of one column position for every row, so a test can compare a whole
// column at once. The row count is read from the record set, not from the view model.
QStringList column(const DBGridEh& grid, int position)
{
    QStringList out;
    for (int r = 0; r < grid.records()->rowCount(); ++r) out << grid.cellText(r, position);
    return out;
}

}  // namespace

// Each slot builds its own TestSession, record set and grid, so no state carries from one slot to
// the next.
class TestDBGrid : public QObject {
    Q_OBJECT
private slots:
    // addEngineRows supplies the "engine" value fetched below, so the slot runs once for each
    // engine row.
    void cellsAndFooterFollowTheRows_data() { addEngineRows(); }
    void cellsAndFooterFollowTheRows()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // Rows go in against code order, so the "order by F_code" query proves the grid shows the
        // query's order. This row also carries the sentinel begin date and a two-line memo.
        addContract(s.db(), "HT-002", "乙合同", 1234.5, "1900-08-14", "第一行\n第二行");
        addContract(s.db(), "HT-001", "甲合同", 1000000, "2024-05-06");

        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_code"));
        DBGridEh grid;
        grid.setColumns(contractColumns());
        grid.setRecords(&rs);

        QCOMPARE(column(grid, 0), (QStringList{"HT-001", "HT-002"}));
        // With ",0.00", 1000000 becomes "1,000,000.00" and 1234.5 becomes "1,234.50".
        QCOMPARE(column(grid, 2), (QStringList{"1,000,000.00", "1,234.50"}));
        QCOMPARE(column(grid, 3), (QStringList{"2024-05-06", ""}));       // the unset sentinel shows empty
        QCOMPARE(column(grid, 5), (QStringList{"", ""}));                 // a field the query lacks
        // A memo shows on one line in the list, and whole where it is edited.
        const QModelIndex memo = grid.model()->index(1, 4);
        QCOMPARE(memo.data(Qt::DisplayRole).toString(), QStringLiteral("第一行 第二行"));
        QCOMPARE(memo.data(Qt::EditRole).toString(), QStringLiteral("第一行\n第二行"));
        // The amount column is right-aligned. Only the horizontal bits are compared, because the
        // mask strips any vertical flags the role carries.
        QCOMPARE(Qt::Alignment(grid.model()->index(0, 2).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("合同金额"));

        QCOMPARE(grid.footerText(0), QStringLiteral("合  计"));
        // The Sum footer adds every row: 1000000 + 1234.5 = 1001234.5, shown with the column's
        // format as "1,001,234.50".
        QCOMPARE(grid.footerText(2), QStringLiteral("1,001,234.50"));
        // A column with no footer kind yields a null string.
        QCOMPARE(grid.footerText(1), QString());

        // The sums follow a re-query and an edited row.
        addContract(s.db(), "HT-003", "丙合同", 0.25, "2024-01-01");
        // requery runs the statement again, so the grid takes in the new row: 1001234.5 + 0.25 =
        // 1001234.75.
        rs.requery();
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.footerText(2), QStringLiteral("1,001,234.75"));
        // Row 0 is HT-001. Its amount goes from 1000000 to 2 through edit, setField and post, so
        // the sum becomes 2 + 1234.5 + 0.25 = 1236.75.
        rs.setCurrentRow(0);
        rs.edit();
        rs.setField(QStringLiteral("F_totalPrice"), 2.0);
        rs.post();
        QCOMPARE(grid.cellText(0, 2), QStringLiteral("2.00"));
        QCOMPARE(grid.footerText(2), QStringLiteral("1,236.75"));

        // Closing empties the model and drops the computed sum, but a static footer text stays.
        rs.close();
        QCOMPARE(grid.model()->rowCount(), 0);
        QCOMPARE(grid.footerText(2), QString());
        QCOMPARE(grid.footerText(0), QStringLiteral("合  计"));
    }

    void titleClickCyclesMarkersAndSortsLocally()
    {
        TestSession s(QStringLiteral("sqlite"));
        // ID order (HT-002, HT-001, HT-003), code order and name order (B, C, A) all differ, so
        // each sort shows a distinct result.
        addContract(s.db(), "HT-002", "B", 20, "2024-01-01", "a memo");
        addContract(s.db(), "HT-001", "C", 30, "2024-01-01", "c memo");
        addContract(s.db(), "HT-003", "A", 10, "2024-01-01", "b memo");
        RecordSet rs(&s.db());
        DBGridEh grid;
        grid.setColumns(contractColumns());
        grid.setRecords(&rs);

        grid.TitleClick(0);   // not open: nothing at all
        QCOMPARE(grid.sortMarker(0), SortMarker::None);

        rs.open(QStringLiteral("select * from Contract order by F_ID"));
        // Kept so the last check can prove that reopening brings back this fetch order.
        const QStringList fetched = column(grid, 0);
        grid.TitleClick(0);
        QCOMPARE(grid.sortMarker(0), SortMarker::Ascending);
        QCOMPARE(column(grid, 0), (QStringList{"HT-001", "HT-002", "HT-003"}));
        grid.TitleClick(0);
        QCOMPARE(grid.sortMarker(0), SortMarker::Descending);
        QCOMPARE(column(grid, 0), (QStringList{"HT-003", "HT-002", "HT-001"}));
        // The cycle has no "none" step: a third click goes back to ascending.
        grid.TitleClick(0);
        QCOMPARE(grid.sortMarker(0), SortMarker::Ascending);

        // Another column sorts alone; the first keeps its marker.
        grid.TitleClick(1);
        // The record set holds a spec for one field only, so column 0 keeps a marker that no
        // longer drives the order. The names A, B, C belong to codes HT-003, HT-002, HT-001.
        QCOMPARE(rs.sortSpec(), QStringLiteral("F_name ASC"));
        QCOMPARE(column(grid, 1), (QStringList{"A", "B", "C"}));
        QCOMPARE(grid.sortMarker(0), SortMarker::Ascending);

        // A memo column shows its marker but keeps the rows where they are.
        const QStringList before = column(grid, 0);
        grid.TitleClick(4);
        QCOMPARE(grid.sortMarker(4), SortMarker::Ascending);
        QCOMPARE(column(grid, 0), before);

        // Where every column sorts, memo columns sort too; where none does, clicks do nothing.
        grid.setTitleSort(DBGridEh::TitleSort::All);
        grid.TitleClick(4);
        // The memo marker was already ascending from the earlier click, so this click turns it
        // descending, and this time the rows follow.
        QCOMPARE(grid.sortMarker(4), SortMarker::Descending);
        QCOMPARE(column(grid, 4), (QStringList{"c memo", "b memo", "a memo"}));
        grid.setTitleSort(DBGridEh::TitleSort::Off);
        // With sorting off, a click on column 2, which has no marker yet, still leaves None.
        grid.TitleClick(2);
        QCOMPARE(grid.sortMarker(2), SortMarker::None);

        // A new statement forgets the markers; the fetch order is back.
        rs.open(QStringLiteral("select * from Contract order by F_ID"));
        QCOMPARE(grid.sortMarker(0), SortMarker::None);
        QCOMPARE(column(grid, 0), fetched);
    }

    void userColumnChangesSurviveRequeryAndSort()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), "HT-001", "A", 10, "2024-01-01");
        addContract(s.db(), "HT-002", "B", 20, "2024-01-01");
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        DBGridEh grid;
        grid.setColumns(contractColumns());
        grid.setRecords(&rs);
        // The grid is shown and exposed so that header moves and resizes act on a live header.
        grid.resize(800, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // moveSection works on visual indices; logical sections keep their numbers, and columns()
        // reports the visual order.
        grid.horizontalHeader()->moveSection(2, 0);       // the user drags 合同金额 to the front
        // Section 1 is still logical F_name after the move, so it lands at position 2 in
        // columns().
        grid.horizontalHeader()->resizeSection(1, 222);   // and widens 合同名称
        // After the move, memo is still at position 4: amount, code, name, begin date, memo.
        grid.setColumnVisible(grid.columnPosition(QStringLiteral("F_memo1")), false);
        // cellText and footerText take positions in visual order. Position 0 is now the amount
        // column, so the cell shows "10.00" and the footer shows 10 + 20 = "30.00".
        auto check = [&] {
            const QList<GridColumn> cols = grid.columns();
            QCOMPARE(cols.at(0).fieldName, QStringLiteral("F_totalPrice"));
            QCOMPARE(cols.at(1).fieldName, QStringLiteral("F_code"));
            QCOMPARE(cols.at(2).fieldName, QStringLiteral("F_name"));
            QCOMPARE(cols.at(2).width, 222);
            QCOMPARE(cols.at(4).visible, false);
            QCOMPARE(cols.at(4).width, 160);      // a hidden column keeps its width
            QCOMPARE(grid.cellText(0, 0), QStringLiteral("10.00"));
            QCOMPARE(grid.footerText(0), QStringLiteral("30.00"));
        };
        check();
        // Neither a requery nor a title sort may reset the order, widths or visibility the user
        // set.
        rs.requery();
        check();
        grid.TitleClick(1);
        check();
        grid.setColumnVisible(4, true);
        // logicalColumn maps a position to its header section. Showing the column again restores
        // its kept width of 160.
        QCOMPARE(grid.horizontalHeader()->sectionSize(grid.logicalColumn(4)), 160);

        // New columns come in their own order, whatever the user did to the old ones.
        grid.setColumns(contractColumns());
        QCOMPARE(grid.columns(), contractColumns());
        QCOMPARE(grid.cellText(0, 0), QStringLiteral("HT-001"));
    }

    void multiSelectionKeepsItsOrderWhileTheRecordMoves()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Five rows, HT-001 to HT-005, with amounts 1 to 5.
        for (int i = 1; i <= 5; ++i)
            addContract(s.db(), QStringLiteral("HT-00%1").arg(i), QStringLiteral("N%1").arg(i), i, "2024-01-01");
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_code"));
        DBGridEh grid;
        grid.setColumns(contractColumns());
        grid.setRecords(&rs);
        grid.setMultiSelect(true);
        QCOMPARE(grid.SelectedRows(), QList<int>{0});   // fresh rows: the current one is selected
        grid.clearSelection();
        QVERIFY(grid.SelectedRows().isEmpty());

        auto* sel = grid.selectionModel();
        const auto rows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        sel->select(grid.model()->index(3, 0), rows);
        sel->select(grid.model()->index(1, 0), rows);
        sel->select(grid.model()->index(4, 0), rows);
        // SelectedRows returns rows in the order they were selected, not sorted: 3, 1, 4.
        QCOMPARE(grid.SelectedRows(), (QList<int>{3, 1, 4}));
        sel->select(grid.model()->index(1, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        // Deselecting removes a row and leaves the others in their order.
        QCOMPARE(grid.SelectedRows(), (QList<int>{3, 4}));

        // A window walking the selection moves the record; the selection stays.
        for (int row : grid.SelectedRows()) rs.setCurrentRow(row);
        QCOMPARE(grid.SelectedRows(), (QList<int>{3, 4}));
        // The view's current index follows the record to the last row set, 4, while the selection
        // is untouched.
        QCOMPARE(grid.currentIndex().row(), 4);

        // Clicking a row makes it the current record.
        grid.setCurrentIndex(grid.model()->index(2, 1));
        // Setting the view's current index moves the record set too; row 2 holds HT-003.
        QCOMPARE(rs.currentRow(), 2);
        QCOMPARE(rs.fieldText("F_code"), QStringLiteral("HT-003"));

        rs.requery();
        // After a requery, the selection falls back to the current row only, as with fresh rows.
        QCOMPARE(grid.SelectedRows(), QList<int>{2});
    }

    void rowColoursComeFromTheHook()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Row 0 has an approver and is archived, row 1 is archived only, and row 2 has neither.
        addContract(s.db(), "HT-001", "审批并归档", 1, "2024-01-01", {}, "admin", 1);
        addContract(s.db(), "HT-002", "归档", 1, "2024-01-01", {}, {}, 1);
        addContract(s.db(), "HT-003", "普通", 1, "2024-01-01");
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_code"));
        DBGridEh grid;
        grid.setColumns(contractColumns());
        grid.setRecords(&rs);
        // The field indices are looked up once, so the hook reads each row by index.
        const int approver = rs.fieldIndex(QStringLiteral("F_SHemp"));
        const int archived = rs.fieldIndex(QStringLiteral("F_GDflag"));
        // The hook may overwrite either colour. Because the approver branch comes first, row 0 is
        // blue on yellow even though it is also archived.
        grid.setRowColors([&](int row, QColor& text, QColor& background) {
            if (!rs.text(row, approver).isEmpty()) {
                text = Qt::blue;
                background = Qt::yellow;
            } else if (rs.number(row, archived) != 0) {
                text = Qt::red;
            }
        });
        auto colour = [&](int row, int role) { return grid.model()->index(row, 1).data(role).value<QColor>(); };
        QCOMPARE(colour(0, Qt::ForegroundRole), QColor(Qt::blue));
        QCOMPARE(colour(0, Qt::BackgroundRole), QColor(Qt::yellow));
        QCOMPARE(colour(1, Qt::ForegroundRole), QColor(Qt::red));
        // The archived branch sets only the text colour, so row 1 has no background value, and row
        // 2 has no colour at all.
        QVERIFY(!grid.model()->index(1, 1).data(Qt::BackgroundRole).isValid());
        QVERIFY(!grid.model()->index(2, 1).data(Qt::ForegroundRole).isValid());
    }

    void editableColumnsWriteTheirRow()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), "HT-001", "旧名称", 1, "2024-01-01");
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        DBGridEh grid;
        QList<GridColumn> cols = contractColumns();
        // Only the name column is made writable. The grid itself starts read-only, so the next
        // check still finds it not editable.
        cols[1].readOnly = false;
        grid.setColumns(cols);
        grid.setRecords(&rs);
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable));   // the grid is read-only
        grid.setReadOnly(false);
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable));   // a read-only column
        // setData writes through to the database row, as the scalar query and the refreshed cell
        // text both show.
        QVERIFY(grid.model()->setData(grid.model()->index(0, 1), QStringLiteral("新名称")));
        QCOMPARE(s.db().scalar(QStringLiteral("select F_name from Contract")).toString(), QStringLiteral("新名称"));
        QCOMPARE(grid.cellText(0, 1), QStringLiteral("新名称"));
    }

    // A long list: the view asks only for the rows it shows, and the footer sums all.
    void hundredThousandRowsTouchOnlyWhatIsShown()
    {
        TestSession s(QStringLiteral("sqlite"));
        // A recursive CTE makes 100000 rows. Each code is zero-padded to six digits, each amount
        // is 1.5, and each begin date is the sentinel.
        s.db().execute(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
            "insert into Contract (F_cltID, F_code, F_name, F_totalPrice, F_beginDate) "
            "select i, 'HT-' || substr('000000' || i, -6), '合同' || i, 1.5, '1900-08-14' from n"));
        RecordSet rs(&s.db());
        DBGridEh grid;
        grid.setColumns(contractColumns());
        int asked = 0;
        // The hook counts its calls, which measures how many rows the view asked for.
        grid.setRowColors([&](int, QColor&, QColor&) { ++asked; });
        // Records are attached before open, so the grid must pick up an open that happens after it
        // is shown.
        grid.setRecords(&rs);
        grid.resize(900, 500);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        rs.open(QStringLiteral("select * from Contract order by F_ID"));
        QCoreApplication::processEvents();
        // processEvents lets the view react to the open, and repaint paints synchronously, so the
        // hook runs for the visible rows before counting.
        grid.repaint();
        QCOMPARE(grid.model()->rowCount(), 100000);
        // 100000 × 1.5 = 150000, shown as "150,000.00".
        QCOMPARE(grid.footerText(2), QStringLiteral("150,000.00"));
        // Zero calls would mean the hook never ran. Calls far below 100000 mean only the shown
        // rows were asked for.
        QVERIFY2(asked > 0 && asked < 200, qPrintable(QString::number(asked)));

        // The last row can be scrolled into view above the footer.
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        const QRect last = grid.visualRect(grid.model()->index(99999, 0));
        QVERIFY(last.isValid());
        // The bottom of the last row's rectangle lies within the viewport height, so the footer
        // does not cover it.
        QVERIFY2(last.bottom() <= grid.viewport()->height(), qPrintable(QString::number(last.bottom())));
    }
};

// QTEST_MAIN provides main(). The moc include is needed because a Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestDBGrid)
#include "tst_dbgrid.moc"
