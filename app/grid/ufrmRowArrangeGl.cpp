/*
 * Runs a sort dialog over a grid's columns. Each row holds a caption and a direction cell, which a
 * double-click or Space cycles; 上移/下移 or Ctrl+Up/Down swap the current row with its neighbour to
 * set the priority. LoadColumns records each column's lower-cased field and caption in fields_.
 * btnOKClick walks the rows from top to bottom and maps each marked caption back to a field to
 * build sortText_. Arrange builds the dialog on a grid, runs it and returns that text.
 */
#include "app/grid/ufrmRowArrangeGl.h"

#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// These texts are compared as well as shown: any other text in a direction cell counts as no
// direction.
const QString kAscending = QStringLiteral("升序");
const QString kDescending = QStringLiteral("降序");

// Cells are enabled and selectable but not editable, so a direction changes only through
// ListDblClick.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
}  // namespace

TfrmRowArrangeGl::TfrmRowArrangeGl(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("排序对话框"));
    setObjectName(QStringLiteral("frmRowArrangeGl"));

    vleList = new QTableWidget(0, 2, this);
    vleList->setObjectName(QStringLiteral("vleList"));
    vleList->setAccessibleName(QStringLiteral("排序字段"));
    vleList->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("排序方式")});
    vleList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vleList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    vleList->horizontalHeader()->resizeSection(1, 90);
    vleList->horizontalHeader()->setSectionsClickable(false);
    vleList->verticalHeader()->hide();
    vleList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    vleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vleList->setSelectionMode(QAbstractItemView::SingleSelection);
    vleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(vleList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ListDblClick(row); });
    // The filter sees key presses on the table before the table handles them (see eventFilter).
    vleList->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("提示：双击空白处切换排序方式（升降无），单击上下移动键调整优先顺序"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    btnUp = new QPushButton(QStringLiteral("上移"), this);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnDown = new QPushButton(QStringLiteral("下移"), this);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnUp, &QPushButton::clicked, this, &TfrmRowArrangeGl::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfrmRowArrangeGl::btnDownClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmRowArrangeGl::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmRowArrangeGl::btnCancelClick);

    auto* side = new QVBoxLayout;
    side->addWidget(btnUp);
    side->addWidget(btnDown);
    side->addStretch(1);
    side->addWidget(btnOK);
    side->addWidget(btnCancel);

    auto* top = new QHBoxLayout;
    top->addWidget(vleList, 1);
    top->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Label1);
    resize(380, 440);
}

void TfrmRowArrangeGl::LoadColumns(const QList<GridColumn>& columns)
{
    fields_.clear();
    vleList->setRowCount(0);
    for (const GridColumn& c : columns) {
        // fields_ keeps the grid order even after rows are swapped, which is why btnOKClick looks
        // a field up by caption.
        fields_ << qMakePair(c.fieldName.toLower(), c.title);
        const int row = vleList->rowCount();
        vleList->insertRow(row);
        vleList->setItem(row, 0, readOnlyItem(c.title));
        // Every row starts with no direction, so nothing is sorted until a row is marked.
        vleList->setItem(row, 1, readOnlyItem(QString()));
    }
    if (vleList->rowCount() > 0) vleList->setCurrentCell(0, 0);
}

void TfrmRowArrangeGl::ListDblClick(int row)
{
    // Space with no current row passes -1, which is ignored here.
    if (row < 0 || row >= vleList->rowCount()) return;
    QTableWidgetItem* value = vleList->item(row, 1);
    const QString v = value->text();
    // Any text that is neither empty nor 升序 clears the cell, so 降序 goes back to no direction.
    value->setText(v.isEmpty() ? kAscending : v == kAscending ? kDescending : QString());
}

void TfrmRowArrangeGl::swapRows(int a, int b)
{
    for (int c = 0; c < 2; ++c) {
        // Both items are taken out before either is set back, so the caption and the direction
        // move together as one row.
        QTableWidgetItem* x = vleList->takeItem(a, c);
        QTableWidgetItem* y = vleList->takeItem(b, c);
        vleList->setItem(a, c, y);
        vleList->setItem(b, c, x);
    }
    // The current cell follows the moved row, so pressing 上移 again keeps moving the same column;
    // column 0 is used when no column is current.
    vleList->setCurrentCell(b, vleList->currentColumn() < 0 ? 0 : vleList->currentColumn());
}

void TfrmRowArrangeGl::btnUpClick()
{
    const int row = vleList->currentRow();
    // Row 0 cannot move up, and -1 (no current row) also fails the row > 0 test.
    if (row > 0) swapRows(row, row - 1);
}

void TfrmRowArrangeGl::btnDownClick()
{
    const int row = vleList->currentRow();
    // The last row cannot move down.
    if (row >= 0 && row < vleList->rowCount() - 1) swapRows(row, row + 1);
}

void TfrmRowArrangeGl::btnOKClick()
{
    QString text;
    // Display order gives the priority. For example, rows B (降序) and A (升序) over fields f_b and
    // f_a give "f_b DESC,f_a ASC,", with a trailing comma.
    for (int row = 0; row < vleList->rowCount(); ++row) {
        const QString direction = vleList->item(row, 1)->text();
        if (direction != kAscending && direction != kDescending) continue;
        // Captions may repeat: the first column of the caption gives the field.
        const QString caption = vleList->item(row, 0)->text();
        for (const auto& f : fields_) {
            if (f.second != caption) continue;
            text += f.first + (direction == kAscending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) +
                    QLatin1Char(',');
            break;
        }
    }
    sortText_ = text;
    accept();
}

void TfrmRowArrangeGl::btnCancelClick()
{
    // Clearing here keeps SortText empty after 取消, even if an earlier 确定 had set it.
    sortText_.clear();
    reject();
}

// The keyboard does what the mouse does: Space cycles the direction, Ctrl+Up/Down move.
bool TfrmRowArrangeGl::eventFilter(QObject* watched, QEvent* event)
{
    // Keys handled here return true, so the table does not also move its selection on Up or Down
    // or act on Space.
    if (watched == vleList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            ListDblClick(vleList->currentRow());
            return true;
        }
        if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_Up) {
            btnUpClick();
            return true;
        }
        if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_Down) {
            btnDownClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TfrmRowArrangeGl::Arrange(DBGridEh* grid, bool* accepted, QWidget* parent)
{
    // The parent is the given widget, else the grid's window, else none.
    TfrmRowArrangeGl dlg(parent ? parent : grid ? grid->window() : nullptr);
    // With no grid the list stays empty, and 确定 then gives an empty text.
    if (grid) dlg.LoadColumns(grid->columns());
    const bool ok = RunDialog(&dlg) == QDialog::Accepted;
    if (accepted) *accepted = ok;
    // An empty result cannot tell 取消 from 确定 with nothing marked; accepted tells them apart.
    return ok ? dlg.SortText() : QString();
}
