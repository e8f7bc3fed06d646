/*
 * Runs the operator dialog, which adds or edits one operator with password, description, disabled
 * and approval marks, data scope, departments and rights. The constructor builds the widgets and
 * loads every enabled right into the check list. It then fills the form from the given record, or
 * switches to adding with an empty form. btnSaveClick checks the name, the password repetition and
 * name uniqueness, gathers an OperatorRecord and hands it to SaveOperator. On success it emits
 * saved, then either clears for the next operator or closes.
 */
#include "access/uFrmLimitGl.h"

#include "masterdata/uDLGselectDeptSTR.h"

#include "access/OperatorStore.h"
#include "app/DataDm.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/TwoColumnList.h"
#include "app/widgets/FormKeys.h"
#include "app/TextLimits.h"
#include "app/widgets/TwoColumnList.h"
#include "platform/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Creates a masked password box limited to 128 characters; it is used for both the password and
// its repetition.
QLineEdit* passwordBox(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    e->setMaxLength(128);
    return e;
}

}  // namespace

RadioGroup* NewScopeRadioGroup(QWidget* parent)
{
    auto* group = new RadioGroup({QStringLiteral("全部  所有  合同"), QStringLiteral("只管理自己的合同"),
                                  QStringLiteral("管理所列部门合同")},
                                 parent, Qt::Vertical);
    group->setTitle(QStringLiteral("数据范围"));
    group->setObjectName(QStringLiteral("rgXTflag"));
    // Each button gets the object name rgXTflag plus its index, so a scope can be found by name.
    for (int i = 0; i < group->count(); ++i) group->item(i)->setObjectName(QStringLiteral("rgXTflag%1").arg(i));
    group->setItemIndex(-1);
    return group;
}

TFrmLimitGl::TFrmLimitGl(Mode mode, const RecordSet* current, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("FrmLimitGl"));
    setWindowTitle(QStringLiteral("操作员"));

    cbbName = new QComboBox(this);
    cbbName->setObjectName(QStringLiteral("cbbName"));
    cbbName->setEditable(true);
    cbbName->setInsertPolicy(QComboBox::NoInsert);
    LimitToColumn(cbbName, QStringLiteral("OperList"), QStringLiteral("F_Name"));
    // The dialog watches the combo's events to refill its list each time it gains focus (see
    // eventFilter).
    cbbName->installEventFilter(this);
    edtPassWord = passwordBox(QStringLiteral("edtPassWord"), this);
    edtRepPass = passwordBox(QStringLiteral("edtRepPass"), this);
    Mem1 = new QPlainTextEdit(this);
    Mem1->setObjectName(QStringLiteral("Mem1"));
    // Tab leaves the description box instead of inserting a tab character.
    Mem1->setTabChangesFocus(true);
    Mem1->setFixedHeight(64);
    CheckBox1 = new QCheckBox(QStringLiteral("用户禁用"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    cbSHflag = new QCheckBox(QStringLiteral("合同审批"), this);
    cbSHflag->setObjectName(QStringLiteral("cbSHflag"));
    rgXTflag = NewScopeRadioGroup(this);
    // A click shows or hides the department panel. Code that sets the index without a click sets
    // pDept's visibility itself, as loadOperator and ClearForNew do.
    connect(rgXTflag, &RadioGroup::itemClicked, this, [this] { rgXTflagClick(); });

    pDept = new QWidget(this);
    pDept->setObjectName(QStringLiteral("pDept"));
    edtDept = new QLineEdit(pDept);
    edtDept->setObjectName(QStringLiteral("edtDept"));
    edtDept->setPlaceholderText(QStringLiteral("部门名称，以逗号分隔"));
    auto* lblDept = new QLabel(QStringLiteral("管理部门："), pDept);
    lblDept->setBuddy(edtDept);
    edtDept->setAccessibleName(QStringLiteral("管理部门"));
    auto* deptLayout = new QHBoxLayout(pDept);
    deptLayout->setContentsMargins(0, 0, 0, 0);
    deptLayout->addWidget(lblDept);
    deptLayout->addWidget(edtDept, 1);
    sbDept = new QToolButton(pDept);
    sbDept->setObjectName(QStringLiteral("sbDept"));
    sbDept->setText(QStringLiteral("..."));
    sbDept->setAccessibleName(QStringLiteral("选择部门"));
    sbDept->setToolTip(QStringLiteral("选择部门"));
    deptLayout->addWidget(sbDept);
    connect(sbDept, &QToolButton::clicked, this, &TFrmLimitGl::sbDeptClick);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QList<QPair<QString, QWidget*>> rows = {{QStringLiteral("用户名称："), cbbName},
                                                  {QStringLiteral("初始密码："), edtPassWord},
                                                  {QStringLiteral("密码确认："), edtRepPass},
                                                  {QStringLiteral("详细描述："), Mem1}};
    for (const auto& [text, field] : rows) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        // The accessible name is the label without its full-width colon, so "用户名称：" gives "用户名称".
        field->setAccessibleName(QString(text).remove(QChar(u'：')));
        form->addRow(label, field);
    }
    auto* marks = new QHBoxLayout;
    marks->addWidget(CheckBox1);
    marks->addWidget(cbSHflag);
    marks->addStretch();
    form->addRow(QString(), marks);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(rgXTflag);
    left->addWidget(pDept);
    left->addStretch();

    clbOperLimt = new TwoColumnList(this);
    clbOperLimt->setObjectName(QStringLiteral("clbOperLimt"));
    clbOperLimt->setAccessibleName(QStringLiteral("操作权限"));
    auto* rightsBox = new QGroupBox(QStringLiteral("操作权限"), this);
    auto* rightsLayout = new QVBoxLayout(rightsBox);
    rightsLayout->addWidget(clbOperLimt);

    btnSelAll = new QPushButton(QStringLiteral("全选"), this);
    btnSelAll->setObjectName(QStringLiteral("btnSelAll"));
    btnClear = new QPushButton(QStringLiteral("清除"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // No button is auto-default, so pressing Enter is left to the focus handling installed below
    // and does not trigger Save or Close.
    for (QPushButton* b : {btnSelAll, btnClear, btnSave, btnClose}) b->setAutoDefault(false);
    connect(btnSelAll, &QPushButton::clicked, this, &TFrmLimitGl::btnSelAllClick);
    connect(btnClear, &QPushButton::clicked, this, &TFrmLimitGl::btnClearClick);
    connect(btnSave, &QPushButton::clicked, this, &TFrmLimitGl::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(rightsBox, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSelAll);
    buttons->addWidget(btnClear);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);
    resize(760, 470);

    FormKeys::install(this, &FormKeys::enterMovesFocus);

    // Rights must be loaded first, because loadOperator ticks items in this list.
    loadRights();
    // Editing needs an open, non-empty record. Otherwise mode_ becomes Adding, so mode() and the
    // save path match what the dialog actually shows.
    if (mode_ == Editing && current && current->isOpen() && !current->isEmpty()) {
        loadOperator(*current);
    } else {
        mode_ = Adding;
        ClearForNew();
    }
}

void TFrmLimitGl::loadRights()
{
    clbOperLimt->clear();
    const QStringList names =
        dmData->QueryList(SqlBuilder(QStringLiteral("select F_name from limits where coalesce(F_flag,0) = 1 ")));
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, clbOperLimt);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // clbOperLimt is declared as a QListWidget but is always created as a TwoColumnList in the
    // constructor, so this downcast holds. The columns are laid out once, after all items exist.
    static_cast<TwoColumnList*>(clbOperLimt)->layoutColumns();
}

void TFrmLimitGl::ClearForNew()
{
    cbbName->setEditText(QString());
    edtPassWord->clear();
    edtRepPass->clear();
    // The placeholders hint "leave empty to keep the password", which only applies when editing,
    // so a new operator starts without them.
    edtPassWord->setPlaceholderText(QString());
    edtRepPass->setPlaceholderText(QString());
    Mem1->clear();
    CheckBox1->setChecked(false);
    cbSHflag->setChecked(false);
    setAllRights(false);
    // A new operator defaults to scope 0, so pDept is hidden to match.
    rgXTflag->setItemIndex(0);
    edtDept->clear();
    pDept->setVisible(false);
}

void TFrmLimitGl::loadOperator(const RecordSet& current)
{
    // editId_ is kept so that btnSaveClick can tell the operator's own row from another row with
    // the same name.
    editId_ = current.field(QStringLiteral("F_ID")).toLongLong();
    const QString name = current.fieldText(QStringLiteral("F_Name"));
    cbbName->setEditText(name);
    // The stored password is a one-way hash: nothing to show, and empty keeps it.
    edtPassWord->clear();
    edtRepPass->clear();
    edtPassWord->setPlaceholderText(QStringLiteral("不修改密码请留空"));
    edtRepPass->setPlaceholderText(QStringLiteral("不修改密码请留空"));
    rgXTflag->setItemIndex(current.fieldInt(QStringLiteral("F_xtFlag")));
    CheckBox1->setChecked(current.fieldInt(QStringLiteral("F_Flag")) != 0);
    Mem1->setPlainText(current.fieldText(QStringLiteral("F_Mem")));
    cbSHflag->setChecked(current.fieldInt(QStringLiteral("F_shFlag")) != 0);

    const QStringList granted = dmData->QueryList(
        SqlBuilder(QStringLiteral("select F_lmtName from OperLimit where F_OperName = ? "), name.trimmed()));
    for (int i = 0; i < clbOperLimt->count(); ++i) {
        QListWidgetItem* item = clbOperLimt->item(i);
        const bool held = std::any_of(granted.begin(), granted.end(), [&](const QString& g) {
            return g.compare(item->text(), Qt::CaseInsensitive) == 0;
        });
        item->setCheckState(held ? Qt::Checked : Qt::Unchecked);
    }
    const bool listed = rgXTflag->itemIndex() == 2;
    pDept->setVisible(listed);
    // The department text is shown as stored; NormalizeDeptList accepts that form again on save.
    // It is cleared when the scope is not 2.
    edtDept->setText(listed ? current.fieldText(QStringLiteral("F_dept")) : QString());
}

void TFrmLimitGl::setAllRights(bool ticked)
{
    for (int i = 0; i < clbOperLimt->count(); ++i)
        clbOperLimt->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFrmLimitGl::btnSelAllClick()
{
    setAllRights(true);
}

void TFrmLimitGl::btnClearClick()
{
    setAllRights(false);
}

void TFrmLimitGl::rgXTflagClick()
{
    pDept->setVisible(rgXTflag->itemIndex() == 2);
}

void TFrmLimitGl::cbbNameEnter()
{
    // The typed text is saved first and written back afterwards, so refilling the list does not
    // lose it.
    const QString typed = cbbName->currentText();
    dmData->FillComboBox(
        SqlBuilder(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = 'empname' ")),
        cbbName);
    cbbName->setEditText(typed);
}

bool TFrmLimitGl::eventFilter(QObject* watched, QEvent* event)
{
    // The base result is returned, so the focus event still reaches the combo.
    if (watched == cbbName && event->type() == QEvent::FocusIn) cbbNameEnter();
    return QDialog::eventFilter(watched, event);
}

void TFrmLimitGl::btnSaveClick()
{
    const QString name = cbbName->currentText().trimmed();
    if (name.isEmpty()) {
        ShowMess(QStringLiteral("操作员名称不能为空！"), MessInfo);
        cbbName->setFocus();
        return;
    }
    // The texts are compared exactly as typed. Two empty boxes match, and when editing that keeps
    // the stored password.
    if (edtRepPass->text() != edtPassWord->text()) {
        ShowMess(QStringLiteral("验正码不正确，请重新确认输入！"), MessInfo);
        edtRepPass->setFocus();
        return;
    }
    const int existing =
        dmData->QueryInt(SqlBuilder(QStringLiteral("Select F_ID from OperList Where F_Name = ? "), name));
    // A name held by another row is refused. When editing, the operator's own row passes: editing
    // F_ID 7 with its name unchanged finds 7 and goes on, while typing a name held by F_ID 9 stops
    // here.
    if (existing > 0 && (mode_ == Adding || existing != editId_)) {
        ShowMess(QStringLiteral("操作员名称重复，请重新输入！"), MessInfo);
        cbbName->setFocus();
        return;
    }

    OperatorRecord op;
    op.name = name;
    // When adding, the typed password is always hashed. An empty one is stored as empty text,
    // because HashOperPass returns empty for empty input.
    op.keepPassword = mode_ == Editing && edtPassWord->text().isEmpty();
    op.password = edtPassWord->text();
    op.mem = Mem1->toPlainText();
    op.disabled = CheckBox1->isChecked();
    // An index below 0, meaning no scope chosen, is saved as scope 0.
    op.scope = std::max(0, rgXTflag->itemIndex());
    op.canApprove = cbSHflag->isChecked();
    // The department text is passed whatever the scope; SaveOperator keeps it only for scope 2.
    op.dept = edtDept->text();
    for (int i = 0; i < clbOperLimt->count(); ++i)
        if (clbOperLimt->item(i)->checkState() == Qt::Checked) op.rights << clbOperLimt->item(i)->text();
    try {
        SaveOperator(*dmData->db(), op, mode_ == Editing ? editId_ : 0);
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
        return;
    } catch (const std::exception&) {
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), MessError);
        return;
    }
    emit saved(name);
    // Adding keeps the dialog open, empty, for the next operator; editing closes with accept.
    if (mode_ == Adding) {
        ClearForNew();
        cbbName->setFocus();
    } else {
        accept();
    }
}

void TFrmLimitGl::sbDeptClick()
{
    TDLGselectDeptSTR chooser(this);
    chooser.setWindowTitle(QStringLiteral("部门选择 "));
    // The current text is handed to the chooser, and the text it returns replaces the box's
    // contents.
    edtDept->setText(chooser.SelectDepartments(edtDept->text()));
}
