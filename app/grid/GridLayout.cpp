/*
 * Connects a DBGridEh to the stored layouts and to the column and sort dialogs, using the global
 * data module's connection. Loading replaces the grid's columns with the stored rows. Saving walks
 * the grid's display-ordered columns and issues one update per column. The chooser is shown
 * through RunDialog, and the sort dialog through its Arrange call. GridLayoutMenu wires the
 * chooser and save actions into a context menu owned by the grid.
 */
#include "app/grid/GridLayout.h"

#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/grid/GridLayoutStore.h"
#include "app/grid/uFrmDispFieldXZ.h"
#include "app/grid/ufrmRowArrangeGl.h"
#include "app/PubUnit.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QMenu>

bool LoadGridLayout(DBGridEh* grid, const QString& name)
{
    if (!grid || !dmData || !dmData->db()) return false;
    QList<GridColumn> stored;
    try {
        stored = GridLayoutStore::read(*dmData->db(), name);
    } catch (const DbError&) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
        return false;
    }
    if (stored.isEmpty()) return false;
    grid->setColumns(stored);
    return true;
}

void SaveGridLayout(DBGridEh* grid, const QString& name)
{
    if (!grid || !dmData || !dmData->db()) return;
    const QList<GridColumn> columns = grid->columns();
    RecordSet* rs = grid->records();
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        // Storing a Default alignment as right or left needs the records open. Otherwise the field
        // counts as non-numeric and Default is stored as left.
        const bool numeric = rs && rs->isOpen() && isNumericField(*rs, rs->fieldIndex(c.fieldName));
        // Position i is the display position, so F_Order follows what the user sees, hidden
        // columns included.
        dmData->ExecSql(GridLayoutStore::updateStatement(name, i, c, numeric));
    }
}

bool ChooseGridColumns(DBGridEh* grid)
{
    if (!grid) return false;
    TFrmDispFieldXZ dlg(grid->window());
    dlg.LoadColumns(grid->columns());
    if (RunDialog(&dlg) != QDialog::Accepted) return false;
    const QList<bool> ticks = dlg.Ticks();
    // Both bounds are checked because the tick list and the grid's column count may differ. Only
    // columns whose visibility actually changes are touched.
    for (int i = 0; i < ticks.size() && i < grid->columnTotal(); ++i)
        if (grid->gridColumn(i).visible != ticks.at(i)) grid->setColumnVisible(i, ticks.at(i));
    return true;
}

void ApplyGridFormats(DBGridEh* grid)
{
    if (!grid) return;
    for (int i = 0; i < grid->columnTotal(); ++i) {
        const int key = customFieldKey(grid->gridColumn(i).fieldName);
        // customFieldKey returns 0 for ordinary fields, so only the user-defined contract fields
        // get their titles from KeyValues.
        if (key > 0) grid->setColumnTitle(i, KeyValues[key]);
    }
}

bool ArrangeGridRows(DBGridEh* grid)
{
    if (!grid) return false;
    bool accepted = false;
    const QString sortText = TfrmRowArrangeGl::Arrange(grid, &accepted);
    if (!accepted) return false;
    // Without records, nothing is sorted, but the call still reports acceptance.
    if (grid->records()) grid->records()->sort(sortText);
    return true;
}

QMenu* GridLayoutMenu(DBGridEh* grid, const QString& layoutName)
{
    if (!grid) return nullptr;
    // The menu is parented to the grid, so it is deleted with the grid. The connections use the
    // grid or the menu as context, so they end when that object goes.
    auto* menu = new QMenu(grid);
    QAction* choose = menu->addAction(QStringLiteral("显示字段列表"));
    choose->setObjectName(QStringLiteral("actChooseColumns"));
    QObject::connect(choose, &QAction::triggered, grid, [grid] { ChooseGridColumns(grid); });
    QAction* save = menu->addAction(QStringLiteral("保存当前设置"));
    save->setObjectName(QStringLiteral("actSaveLayout"));
    QObject::connect(save, &QAction::triggered, grid, [grid, layoutName] {
        // A ShowMess result of 1 is taken as the affirmative answer; any other result skips the
        // save.
        if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), MessQuestion) == 1) SaveGridLayout(grid, layoutName);
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
    return menu;
}
