#include "RecordEditor.h"

#include "app/DataDm.h"
#include "app/PubWidgets.h"
#include "app/grid/DialogRunner.h"
#include "app/FormKeys.h"
#include "platform/Messages.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

void ShowOnly(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(true);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->setReadOnly(true);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

RecordEditor::RecordEditor(RecordSet* list, QWidget* parent) : QDialog(parent), list_(list)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("保存后接着录入下一条记录"));
    DBNavigator1 = new DBNavigator(list, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setAccessibleName(QStringLiteral("记录导航"));
    connect(DBNavigator1, &DBNavigator::moved, this, &RecordEditor::navigated);
    Button1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("保存 (Ctrl+S)"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("不保存并关闭 (Esc)"));
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &RecordEditor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &RecordEditor::Button2Click);

    body_ = new QVBoxLayout;
    body_->setSpacing(8);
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

    FormKeys::install(this, FormKeys::editorKeys(Button1, Button2));
}

RecordEditor::~RecordEditor() = default;

int RecordEditor::EditRecord(int mode)
{
    SetEditMode(mode);
    LoadRecordFields(mode);
    return RunDialog(this);
}

void RecordEditor::SetEditMode(int mode)
{
    mode_ = mode == ChangeMode ? ChangeMode : NewMode;
    setWindowTitle(modeCaption(mode_));
    CheckBox1->setVisible(mode_ == NewMode);
    DBNavigator1->setVisible(mode_ == ChangeMode);
    DBNavigator1->updateButtons();
}

void RecordEditor::LoadRecordFields(int mode)
{
    loadedId_ = 0;
    if (mode == ChangeMode && list_ && list_->currentRow() >= 0) {
        loadedId_ = list_->field(QStringLiteral("F_ID")).toLongLong();
        loadFields(*list_);
    } else {
        clearFields();
    }
    fieldsLoaded();
}

void RecordEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Not again when the window comes back from being minimised.
    if (!event->spontaneous()) FormShow();
}

void RecordEditor::FormShow()
{
    if (imeOnShow) ApplyImeToChildren(this);
    kindShow();
    if (QWidget* start = startField()) start->setFocus();
}

void RecordEditor::navigated()
{
    LoadRecordFields(ChangeMode);
}

qint64 RecordEditor::writeRecord(Database& db, int mode, qint64 id)
{
    const SqlBuilder statement = saveStatement(mode, id);
    if (mode == NewMode) return db.insert(statement);
    db.execute(statement);
    return id;
}

void RecordEditor::Button1Click()
{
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
    if (!checkFields()) return;

    qint64 written = 0;
    try {
        Database& db = *dmData->db();
        Transaction transaction(db);
        written = writeRecord(db, mode, id);
        transaction.commit();
    } catch (const DbError& e) {
        // Rolled back: the boxes, the mode and the window stay as they were.
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
        return;
    }

    reopenList(mode, written);
    afterSave(mode, written);
    if (mode == NewMode && CheckBox1->isChecked()) {
        LoadRecordFields(NewMode);
        if (QWidget* first = firstField()) first->setFocus();
    } else {
        accept();
    }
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
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
        return;
    }
    positionList(mode, id);
}

void RecordEditor::positionList(int mode, qint64 id)
{
    if (id > 0 && list_->locate(QStringLiteral("F_ID"), id)) return;
    if (mode == NewMode) list_->last();
}

RecordPaneEditor::RecordPaneEditor(RecordSet* paneList, int contractKey, const QString& contractSummary,
                                   QWidget* parent)
    : RecordEditor(paneList, parent), contractKey_(contractKey), summary_(contractSummary)
{
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setAccessibleName(QStringLiteral("合同信息"));
    ShowOnly(Memo2);
    Memo2->setFixedWidth(230);
    // One line per item: a long name scrolls sideways instead of breaking onto a line of
    // its own without its label.
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    recordArea_ = new QVBoxLayout;
    recordArea_->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(Memo2);
    row->addLayout(recordArea_, 1);
    body()->addLayout(row, 1);
}

void RecordPaneEditor::fieldsLoaded()
{
    Memo2->setPlainText(summary_);
}
