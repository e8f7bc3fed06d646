#pragma once

#include <QString>

class DBGridEh;
class QMenu;

// The grid services of the data module, on dmData's connection. Layout names compare
// without case.

// Rebuilds the grid's columns from the stored layout of that name; a name without
// stored rows leaves the designed columns. false when nothing was loaded (no rows, or
// the database failed: "操作失败，请检查数据连接... ").
bool LoadGridLayout(DBGridEh* grid, const QString& name);

// Writes every column (caption, width, visibility, position, alignment, format,
// footer) back to its stored row. Only existing rows change; each failing statement
// shows "操作失败，请检查数据连接... ".
void SaveGridLayout(DBGridEh* grid, const QString& name);

// The column chooser: the ticks become the columns' visibility on 确定. The change
// lives in the grid until the layout is saved. true on 确定.
bool ChooseGridColumns(DBGridEh* grid);

// Titles of the user-defined contract columns (zf1..zf5, sz1..sz3, rq1..rq3) from
// KeyValues 1..11.
void ApplyGridFormats(DBGridEh* grid);

// The sort dialog on the grid's columns; on 确定 its sort text orders the loaded rows
// (nothing marked removes the order). 取消 leaves the order as it is. true on 确定.
bool ArrangeGridRows(DBGridEh* grid);

// The pop-up menu of a list window's grid: "显示字段列表" (the column chooser) and
// "保存当前设置" (asks "真的要保存当前网格设置吗？" and saves under the layout name).
// The menu belongs to the grid and opens on its context-menu request; a window adds
// its own items to it (the reminder centre's "定位到此合同").
QMenu* GridLayoutMenu(DBGridEh* grid, const QString& layoutName);
