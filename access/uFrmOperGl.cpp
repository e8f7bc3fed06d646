/*
 * Manages operators through a RecordSet over OperList that feeds an OperListModel shown in a grid,
 * with read-only detail widgets for the current row. The grid's current row and the record set's
 * current row follow each other in both directions, and each move or model reset refills the
 * details through followRecords and showCurrent. Adding and changing open TFrmLimitGl modally; its
 * saved signal reloads the list and finds the operator by name. Deleting asks for confirmation,
 * deletes by F_ID, reloads and returns to the same row position. The admin row is recognised by
 * its trimmed name, whatever its case, and is refused for both change and delete.
 */
#include "access/uFrmOperGl.h"

#include "access/OperListModel.h"
#include "access/uFrmLimitGl.h"
#include "app/DataDm.h"
#include "app/widgets/RadioGroup.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A view that shows but does not take input, without the grey of a disabled control.
void viewOnly(QWidget* w)
{
    // Mouse clicks pass through and the widget never takes focus, so a check box or radio group
    // cannot be toggled but keeps its normal look.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
}

// Matches " Admin " as well as "admin", so stray spaces or case in F_Name do not hide the built-in
// account.
bool isAdmin(const QString& name)
{
    return name.trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
}

}  // namespace

TfrmOperGl::TfrmOperGl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOperGl"));
    setWindowTitle(QStringLiteral("操作员权限管理"));

    // The record set is opened again by each LoadOperators call; the model reads it, so every
    // refill of the grid goes through this one object.
    QryOper = new RecordSet(dmData->db(), this);
    QryOper->setObjectName(QStringLiteral("QryOper"));
    QryOper->setUpdateTable(QStringLiteral("OperList"));
    model_ = new OperListModel(QryOper, this);

    DBGridEh1 = new QTableView(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setModel(model_);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    DBGridEh1->verticalHeader()->setDefaultSectionSize(DBGridEh1->fontMetrics().height() + 8);
    DBGridEh1->verticalHeader()->setFixedWidth(18);
    DBGridEh1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->setAccessibleName(QStringLiteral("操作员"));
    DBGridEh1->setMinimumWidth(190);
    connect(DBGridEh1, &QTableView::doubleClicked, this, [this] { DBGridEh1DblClick(); });
    DBGridEh1->installEventFilter(this);
    // Grid to record set: the record set moves only when the row really differs, so the
    // afterScroll that comes back does not loop.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != QryOper->currentRow()) QryOper->setCurrentRow(current.row());
            });
    // Record set to grid: a scroll or a full reload moves the grid's current index and refreshes
    // the detail widgets.
    connect(QryOper, &RecordSet::afterScroll, this, [this] { followRecords(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { followRecords(); });

    edtMem = new QPlainTextEdit(this);
    edtMem->setObjectName(QStringLiteral("edtMem"));
    edtMem->setReadOnly(true);
    edtMem->setAccessibleName(QStringLiteral("其他描述"));
    auto* lblMem = new QLabel(QStringLiteral("其他描述"), this);
    lblMem->setBuddy(edtMem);
    cbSHflag = new QCheckBox(QStringLiteral("审批合同"), this);
    cbSHflag->setObjectName(QStringLiteral("cbSHflag"));
    viewOnly(cbSHflag);
    rgXTflag = NewScopeRadioGroup(this);
    viewOnly(rgXTflag);
    // The departments show, with their label, for the listed-departments scope only.
    pDept = new QWidget(this);
    pDept->setObjectName(QStringLiteral("pDept"));
    edtDept = new QLineEdit(pDept);
    edtDept->setObjectName(QStringLiteral("edtDept"));
    edtDept->setReadOnly(true);
    edtDept->setAccessibleName(QStringLiteral("管理部门"));
    auto* lblDept = new QLabel(QStringLiteral("管理部门："), pDept);
    lblDept->setBuddy(edtDept);
    auto* deptRow = new QHBoxLayout(pDept);
    deptRow->setContentsMargins(0, 0, 0, 0);
    deptRow->addWidget(lblDept);
    deptRow->addWidget(edtDept, 1);

    CheckBox1 = new QCheckBox(QStringLiteral("显示禁用操作员"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });

    btnAdd = new QPushButton(QStringLiteral("新增"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnEdit = new QPushButton(QStringLiteral("修改"), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDel = new QPushButton(QStringLiteral("删除"), this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // With autoDefault off, Enter neither clicks a focused button nor any default button; Enter on
    // the grid is handled by eventFilter.
    for (QPushButton* b : {btnAdd, btnEdit, btnDel, btnClose}) b->setAutoDefault(false);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmOperGl::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmOperGl::btnEditClick);
    connect(btnDel, &QPushButton::clicked, this, &TfrmOperGl::btnDelClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* detailBox = new QGroupBox(QStringLiteral("操作员信息"), this);
    auto* details = new QVBoxLayout(detailBox);
    details->addWidget(lblMem);
    details->addWidget(edtMem, 1);
    details->addWidget(cbSHflag);
    details->addWidget(rgXTflag);
    details->addWidget(pDept);

    auto* top = new QHBoxLayout;
    top->addWidget(DBGridEh1, 2);
    top->addWidget(detailBox, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    for (QPushButton* b : {btnAdd, btnEdit, btnDel, btnClose}) buttons->addWidget(b);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(buttons);
    resize(600, 420);

    // Loaded last because LoadOperators reads CheckBox1 and the modelReset connection must already
    // exist to fill the details.
    LoadOperators();
}

void TfrmOperGl::LoadOperators(qint64 keepId)
{
    // "(1=1)" lets the optional filter start with "and"; coalesce makes a NULL F_flag count as
    // enabled.
    SqlBuilder q(QStringLiteral("select * from OperList where (1=1) "));
    if (!CheckBox1->isChecked()) q.add(QStringLiteral("and coalesce(F_flag,0) = 0 "));
    q.add(QStringLiteral("order by F_ID"));
    dmData->OpenQuery(q, QryOper);
    // A keepId of 0 (the default) skips the search and leaves the record set where opening put it.
    if (keepId > 0) QryOper->locate(QStringLiteral("F_ID"), keepId);
}

void TfrmOperGl::CheckBox1Click()
{
    // The box is already toggled when clicked fires, but QryOper still holds the old list, so the
    // current F_ID is read before reloading; an empty list passes 0.
    LoadOperators(QryOper->isEmpty() ? 0 : QryOper->field(QStringLiteral("F_ID")).toLongLong());
}

void TfrmOperGl::followRecords()
{
    const int row = QryOper->currentRow();
    // A negative row (no current record) leaves the grid's index alone, but the details are still
    // refreshed.
    if (row >= 0 && DBGridEh1->currentIndex().row() != row) DBGridEh1->setCurrentIndex(model_->index(row, 0));
    showCurrent();
}

void TfrmOperGl::showCurrent()
{
    // With no open or non-empty record set every widget is cleared: empty text, unticked box,
    // scope -1.
    const bool any = QryOper->isOpen() && !QryOper->isEmpty();
    edtMem->setPlainText(any ? QryOper->fieldText(QStringLiteral("F_Mem")) : QString());
    cbSHflag->setChecked(any && QryOper->fieldInt(QStringLiteral("F_shFlag")) != 0);
    const int scope = any ? QryOper->fieldInt(QStringLiteral("F_xtFlag")) : -1;
    rgXTflag->setItemIndex(scope);
    // Only scope 2 shows the department row; for example an F_xtFlag of 2 shows F_dept, while 0 or
    // 1 hides it and blanks the text.
    pDept->setVisible(scope == 2);
    edtDept->setText(scope == 2 ? QryOper->fieldText(QStringLiteral("F_dept")) : QString());
}

bool TfrmOperGl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridEh1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad bit is masked off so the keypad Enter also counts; Shift+Enter or Ctrl+Delete
        // reach the grid unchanged.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                btnEditClick();
                // Returning true keeps the key from the grid, so Enter does not also move the row.
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                btnDelClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmOperGl::btnAddClick()
{
    // The form lives on the stack and exec blocks, so the saved connection ends with it.
    TFrmLimitGl form(TFrmLimitGl::Adding, nullptr, this);
    connect(&form, &TFrmLimitGl::saved, this, &TfrmOperGl::OperatorSaved);
    form.exec();
}

void TfrmOperGl::btnEditClick()
{
    // Double click and Enter also come here, so these checks guard every path into the edit form.
    if (!QryOper->isOpen() || QryOper->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessError);
        return;
    }
    if (isAdmin(QryOper->fieldText(QStringLiteral("F_Name")))) {
        ShowMess(QStringLiteral("此用户为系统默认用户，不能修改和编辑！"), MessError);
        return;
    }
    TFrmLimitGl form(TFrmLimitGl::Editing, QryOper, this);
    connect(&form, &TFrmLimitGl::saved, this, &TfrmOperGl::OperatorSaved);
    form.exec();
}

void TfrmOperGl::DBGridEh1DblClick()
{
    btnEditClick();
}

void TfrmOperGl::btnDelClick()
{
    if (!QryOper->isOpen() || QryOper->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要删除！"), MessError);
        return;
    }
    const QString name = QryOper->fieldText(QStringLiteral("F_Name"));
    if (isAdmin(name)) {
        ShowMess(QStringLiteral("此用户为系统默认用户，不能删除！"), MessError);
        return;
    }
    // Deletion goes ahead only when ShowMess returns 1; any other answer leaves the operator.
    if (ShowMess(QStringLiteral("真的要删除当前操作员 \"") + name + QStringLiteral("\" 吗？"), MessQuestion) != 1) return;
    // The position is taken before reloading, so after deleting row 3 of 5 the cursor lands on the
    // operator that moved up into row 3.
    const int row = QryOper->currentRow();
    // The operator's grants stay: a later operator of that name gets only what is ticked.
    if (!dmData->DeleteRecord(QStringLiteral("OperList"), QryOper->field(QStringLiteral("F_ID")).toLongLong())) return;
    LoadOperators();
    QryOper->setCurrentRow(row);
}

void TfrmOperGl::OperatorSaved(const QString& name)
{
    LoadOperators();
    // The operator is found by F_Name, since the saved signal carries the name and not an F_ID.
    QryOper->locate(QStringLiteral("F_Name"), name);
}
