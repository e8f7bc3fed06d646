/*
 * Implements the one editor dialog used by every record kind. The constructor builds the boxes
 * from the kind's fields, then either the pane body (contract summary beside the boxes) or the
 * manager body (contract block above a group box), and last runs the kind's editor hook.
 * EditRecord sets the mode, loads the boxes and runs the dialog modally. Button1Click checks the
 * fields, asks the confirm hook, and writes the record with its audit entry in one transaction,
 * then reopens and positions the list. The kind's optional hooks (editor, load, check, values,
 * confirm, alsoWrite, position) plug into these steps.
 */
#include "records/RecordEditor.h"

#include "app/AuditTrail.h"
#include "app/DataDm.h"
#include "app/grid/DialogRunner.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "app/PubUnit.h"
#include "app/forms/FieldBoxes.h"
#include "contracts/uDlgContractXz.h"
#include "records/ContractBlock.h"
#include "records/RecordEditorHooks.h"
#include "records/RecordKinds.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

RecordEditor::RecordEditor(const RecordKind& kind, Place place, RecordSet* list, QWidget* parent)
    : QDialog(parent), kind_(kind), hooks_(RecordEditorHooks::of(kind)), place_(place), list_(list)
{
    setObjectName(spec().name);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("保存后接着录入下一条记录"));
    CheckBox1->setChecked(spec().continueNew);
    // The navigator moves over the same list the editor saves into. Its moved signal reloads the
    // boxes in change mode through navigated.
    DBNavigator1 = new DBNavigator(list, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setAccessibleName(QStringLiteral("记录导航"));
    connect(DBNavigator1, &DBNavigator::moved, this, &RecordEditor::navigated);
    Button1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("保存 (Ctrl+S)"));
    // Both buttons are kept from becoming the dialog's default, so Enter in a box is not taken as
    // a click on "确定" or "取消".
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("不保存并关闭 (Esc)"));
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &RecordEditor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &RecordEditor::Button2Click);

    body_ = new QVBoxLayout;
    body_->setSpacing(8);
    recordArea_ = new QVBoxLayout;
    recordArea_->setSpacing(6);
    boxes_ = new FieldBoxes(kind.table(), kind.fields, this, place == Manager);
    recordArea_->addLayout(boxes_->layout(), 1);
    // Both builders place recordArea_, so it must exist before either of them runs.
    if (place == Pane)
        buildPane();
    else
        buildManager();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(body_, 1);
    layout->addLayout(bottom);
    resize(spec().size);

    // Runs after every box and layout exists, so a hook can find boxes by name or add its own to
    // recordArea.
    if (hooks_.editor) hooks_.editor(*this);
    FormKeys::install(this, FormKeys::editorKeys(Button1, Button2));
}

RecordEditor::~RecordEditor() = default;

const RecordEditorSpec& RecordEditor::spec() const
{
    return place_ == Pane ? kind_.paneEditor : kind_.managerEditor;
}

void RecordEditor::buildPane()
{
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setAccessibleName(QStringLiteral("合同信息"));
    ShowOnly(Memo2);
    Memo2->setFixedWidth(230);
    // One line per item: a long name scrolls sideways instead of breaking onto a line of
    // its own without its label.
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(Memo2);
    row->addLayout(recordArea_, 1);
    body_->addLayout(row, 1);
}

void RecordEditor::buildManager()
{
    gbContract = new ContractBlock(this);
    connect(gbContract, &ContractBlock::pickRequested, this, &RecordEditor::cbeHTcodeButtonClick);
    gbRecord = new QGroupBox(spec().recordCaption, this);
    gbRecord->setObjectName(QStringLiteral("gbRecord"));
    gbRecord->setLayout(recordArea_);
    body_->addWidget(gbContract);
    body_->addWidget(gbRecord, 1);
    if (QWidget* first = boxes_->first()) QWidget::setTabOrder(gbContract->cbeHTcode, first);
}

void RecordEditor::setContract(int key, const QString& summary)
{
    CurCltID = key;
    summary_ = summary;
}

int RecordEditor::EditRecord(int mode)
{
    SetEditMode(mode);
    LoadRecordFields(mode);
    return RunDialog(this);
}

void RecordEditor::SetEditMode(int mode)
{
    // Any value other than ChangeMode, not only 0, is treated as new.
    mode_ = mode == ChangeMode ? ChangeMode : NewMode;
    setWindowTitle(mode_ == NewMode ? spec().newCaption : spec().changeCaption);
    CheckBox1->setVisible(mode_ == NewMode);
    DBNavigator1->setVisible(mode_ == ChangeMode);
    DBNavigator1->updateButtons();
}

void RecordEditor::LoadRecordFields(int mode)
{
    // Reset first, so an empty list or a new record leaves 0. Button1Click then refuses a change
    // whose loadedId_ is 0.
    loadedId_ = 0;
    // Change mode with no list, or with no current row, falls back to empty boxes, as for a new
    // record.
    const bool loading = mode == ChangeMode && list_ && list_->currentRow() >= 0;
    if (loading) {
        loadedId_ = list_->field(QStringLiteral("F_ID")).toLongLong();
        boxes_->load(*list_);
    } else {
        boxes_->clear();
    }
    if (gbContract) {
        // The record's contract, and the column the list names its salesperson by.
        const FieldDef* salesperson = FieldDefs::find(kind_.contractFields, QStringLiteral("F_empName"));
        if (loading) {
            CurCltID = list_->fieldInt(QStringLiteral("F_cltID"));
            gbContract->load(*list_, salesperson ? salesperson->listName() : QStringLiteral("F_empName"));
        } else {
            // A new manager record has no contract until one is picked; the pane's CurCltID is
            // never touched here.
            CurCltID = -1;
            gbContract->clear();
        }
    }
    if (Memo2) Memo2->setPlainText(summary_);
    // The hook receives the list only when a row was actually loaded, and a null pointer for a new
    // record.
    if (hooks_.load) hooks_.load(*this, loading ? list_ : nullptr);
}

void RecordEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Not again when the window comes back from being minimised.
    if (!event->spontaneous()) FormShow();
}

void RecordEditor::FormShow()
{
    ApplyImeToChildren(this);
    // From the pane amounts read in the program's amount format, once one is set.
    if (place_ == Pane && !TotalFormat.trimmed().isEmpty()) boxes_->setAmountFormat(TotalFormat);
    // startField can return null when there is no box to start on, and then focus is left where it
    // is.
    if (QWidget* start = startField()) start->setFocus();
}

QWidget* RecordEditor::startField() const
{
    // A new record of a manager starts with its contract; anything else with the record.
    if (gbContract && mode_ == NewMode) return gbContract->cbeHTcode;
    return boxes_->first();
}

void RecordEditor::navigated()
{
    LoadRecordFields(ChangeMode);
}

void RecordEditor::cbeHTcodeButtonClick()
{
    if (!gbContract) return;
    PickedContract picked;
    picked.cltId = -1;   // stays so unless the picker copies a contract
    // The returned key is trusted only if picked.cltId changed. A cancelled picker leaves both
    // CurCltID and the block untouched.
    const int key = PickContract(CurCltID, kind_.pickerKind, &picked, this);
    if (picked.cltId == -1) return;
    CurCltID = key;
    gbContract->showContract(picked);
    // With its contract chosen the record itself is typed next.
    if (QWidget* first = boxes_->first()) first->setFocus();
}

bool RecordEditor::checkFields()
{
    // Applies only in the manager. An empty contract name in the block stops the save and returns
    // focus there before the kind's own check runs.
    if (gbContract && gbContract->edtHTname->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("合同名称不能为空！"), MessInfo);
        gbContract->edtHTname->setFocus();
        return false;
    }
    return !hooks_.check || hooks_.check(*this);
}

QList<ColumnValue> RecordEditor::writtenValues(int mode) const
{
    // New records write the WriteOnInsert fields. Changes write WriteOnChange from the pane or
    // WriteOnManagerChange from the manager. Values from the hook are appended after the boxes'
    // values.
    const FieldWrite when = mode == NewMode ? WriteOnInsert : place_ == Pane ? WriteOnChange : WriteOnManagerChange;
    QList<ColumnValue> values = boxes_->values(when);
    if (hooks_.values) values += hooks_.values(*this, when);
    return values;
}

bool RecordEditor::confirmSave(int mode, qint64 id)
{
    if (!hooks_.confirm) return true;
    // The confirm hook sees exactly the values the save will write, with an id of 0 for a new
    // record and the current CurCltID.
    const RecordSave save{dmData->db(), id, CurCltID, writtenValues(mode)};
    const QString stopAt = hooks_.confirm(save);
    if (stopAt.isEmpty()) return true;
    // A column with no box moves no focus, but the save is still stopped.
    if (QWidget* box = boxes_->box(stopAt)) box->setFocus();
    return false;
}

SqlBuilder RecordEditor::saveStatement(int mode, qint64 id) const
{
    QList<ColumnValue> values;
    // From the pane the record stays with its contract; from the manager it may move.
    if (mode == NewMode || place_ == Manager) values << ColumnValue{QStringLiteral("F_cltID"), CurCltID};
    values += writtenValues(mode);
    return mode == NewMode ? FieldDefs::insertStatement(kind_.table(), values)
                           : FieldDefs::updateStatement(kind_.table(), values, id);
}

void RecordEditor::Button1Click()
{
    // A local copy is needed because mode_ is reset at the end, while later steps such as
    // reopening the list need the mode that was saved.
    const int mode = mode_;
    qint64 id = 0;
    if (mode == ChangeMode) {
        if (!list_ || list_->currentRow() < 0 || loadedId_ <= 0) {
            ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessError);
            return;
        }
        // The record the boxes were loaded from (the list's current row, unless the list
        // was reopened under the editor): its values never go to another record.
        id = loadedId_;
    }
    // A number or date still being typed counts as typed (the other boxes show their
    // values formatted, which must not be read back).
    if (auto* typing = qobject_cast<QAbstractSpinBox*>(focusWidget())) typing->interpretText();
    // The checks run first, so no over-limit question is asked for a record that would be refused
    // anyway.
    if (!checkFields() || !confirmSave(mode, id)) return;

    // For a change this stays the loaded id. For a new record it becomes the id returned by the
    // insert, so the list can be positioned on the written row.
    qint64 written = id;
    bool contractChanged = false;
    try {
        Database& db = *dmData->db();
        // Commit happens only at the end. A DbError thrown by any step, including the audit or
        // alsoWrite, skips the commit.
        Transaction transaction(db);
        const SqlBuilder statement = saveStatement(mode, id);
        if (mode == NewMode) {
            written = db.insert(statement);
            AuditTrail::recordInsert(db, kind_.table(), written);
        } else {
            // The snapshot must be taken before the update so the audit entry can hold the old
            // values.
            const AuditTrail::Row before = AuditTrail::snapshot(db, kind_.table(), id);
            db.execute(statement);
            AuditTrail::recordChange(db, kind_.table(), id, before);
        }
        // The extra write shares the transaction, so it is committed or dropped together with the
        // record. Its result says whether the contract changed.
        if (hooks_.alsoWrite) contractChanged = hooks_.alsoWrite(*this, db);
        transaction.commit();
    } catch (const DbError& e) {
        // Rolled back: the boxes, the mode and the window stay as they were.
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
        return;
    }

    // The contract list first: reading it again reloads the panes, this list among them.
    if (contractChanged && contractWritten) contractWritten();
    // The list is reopened even when contractWritten may already have reloaded it, so the written
    // row can be located.
    reopenList(mode, written);
    if (mode == NewMode && CheckBox1->isChecked()) {
        // In the manager this also clears the contract block and sets CurCltID back to -1. In the
        // pane the contract stays the same for the next line.
        LoadRecordFields(NewMode);
        if (QWidget* first = boxes_->first()) first->setFocus();
    } else {
        accept();
    }
    // Leaves the editor in new mode whichever branch ran. For a continuing new record this also
    // refreshes the caption and which bar control shows.
    SetEditMode(NewMode);
}

void RecordEditor::Button2Click()
{
    reject();
}

void RecordEditor::reopenList(int mode, qint64 id)
{
    if (!list_) return;
    try {
        list_->requery();
    } catch (const DbError&) {
        // The save has already been committed at this point; only the list's display failed.
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
        return;
    }
    // A position hook that reports success takes precedence over locating the row by F_ID.
    if (hooks_.position && hooks_.position(*this, *list_)) return;
    // The record written, else (a new record the list's filters leave out) the last row.
    if (id > 0 && list_->locate(QStringLiteral("F_ID"), id)) return;
    // A change whose record has dropped out of the list leaves the list wherever requery left it.
    if (mode == NewMode) list_->last();
}

bool EditPaneRecord(int pane, int mode, RecordSet* paneList, int contractKey, const QString& contractSummary,
                    QWidget* parent, const std::function<void()>& contractWritten)
{
    const RecordKind* kind = RecordKinds::ofPane(pane);
    // A pane without a kind opens no editor.
    if (!kind) return false;
    RecordEditor editor(*kind, RecordEditor::Pane, paneList, parent);
    editor.setContract(contractKey, contractSummary);
    editor.contractWritten = contractWritten;
    // The dialog's result is ignored: true only means an editor was opened, not that anything was
    // saved.
    editor.EditRecord(mode);
    return true;
}
