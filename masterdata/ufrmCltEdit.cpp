/*
 * Enters a new client or changes the current record of a RecordSet list, and also serves as a
 * picker that creates a client. EditClient or SetPickerMode chooses the mode. LoadClientFields
 * then fills the fields from the list's current record, or clears them and draws the next number
 * when bAutoCltCode is on. Button1Click gathers the fields and saves them through
 * ClientStore::save. It then re-reads the list and moves to the saved client, and either closes or
 * resets for another new client. The type field is filled from the category tree of mode 4.
 */
#include "masterdata/ufrmCltEdit.h"

#include "app/CodeSeries.h"
#include "app/widgets/DBNavigator.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/PubWidgets.h"
#include "app/TextLimits.h"
#include "app/grid/DialogRunner.h"
#include "app/widgets/FormKeys.h"
#include "masterdata/ClientStore.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCltEdit::TfrmCltEdit(RecordSet* list, QWidget* parent) : QDialog(parent), list_(list)
{
    setObjectName(QStringLiteral("frmCltEdit"));
    setWindowTitle(QStringLiteral("客户档案资料编辑"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Each logical column uses two grid columns: a label at column*2 and the edit at column*2+1. A
    // span of 2 gives the edit 3 grid columns; at column 0 these are columns 1 to 3. The
    // accessible name drops blanks and the full-width colon, so "编    号：" becomes "编号".
    auto field = [this, grid](const char* name, const QString& label, int row, int column, bool chinese, int span = 1) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        if (chinese) edit->setProperty("imeMode", QStringLiteral("chinese"));
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        edit->setAccessibleName(QString(label).remove(QLatin1Char(' ')).remove(QStringLiteral("：")));
        grid->addWidget(caption, row, column * 2, Qt::AlignRight);
        grid->addWidget(edit, row, column * 2 + 1, 1, span * 2 - 1);
        return edit;
    };
    edtcode = field("edtcode", QStringLiteral("编    号："), 0, 0, false);
    cbUseFlag = new QCheckBox(QStringLiteral("停用"), this);
    cbUseFlag->setObjectName(QStringLiteral("cbUseFlag"));
    grid->addWidget(cbUseFlag, 0, 3);
    edtName = field("edtName", QStringLiteral("名    称："), 1, 0, true, 2);
    cbeType = field("cbeType", QStringLiteral("单位类型："), 2, 0, true, 2);
    // The trailing button opens the category tree picker for the type.
    QAction* pickType = cbeType->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    pickType->setObjectName(QStringLiteral("cbeTypeButton"));
    pickType->setToolTip(QStringLiteral("选择单位类型"));
    connect(pickType, &QAction::triggered, this, &TfrmCltEdit::cbeTypeButtonClick);
    edtLinkman = field("edtLinkman", QStringLiteral("联 系 人："), 3, 0, true);
    edtphone = field("edtphone", QStringLiteral("固定电话："), 3, 1, false);
    edthandphone = field("edthandphone", QStringLiteral("手    机："), 4, 0, false);
    edtFax = field("edtFax", QStringLiteral("传    真："), 4, 1, false);
    edtAddress = field("edtAddress", QStringLiteral("地    址："), 5, 0, true, 2);
    edtPostcode = field("edtPostcode", QStringLiteral("邮    编："), 6, 0, false);
    edtEnrol = field("edtEnrol", QStringLiteral("公司法人："), 6, 1, true);
    edtbank = field("edtbank", QStringLiteral("开户银行："), 7, 0, true);
    edtAccount = field("edtAccount", QStringLiteral("银行帐号："), 7, 1, false);
    edtRateCode = field("edtRateCode", QStringLiteral("纳 税 号："), 8, 0, false);
    edtEmail = field("edtEmail", QStringLiteral("电子邮箱："), 8, 1, false);
    edthomePage = field("edthomePage", QStringLiteral("公司主页："), 9, 0, false, 2);
    // Each edit's maximum length follows its column in the Client table.
    LimitToColumns(QStringLiteral("Client"),
                   {{edtcode, "F_Code"}, {edtName, "F_Name"}, {cbeType, "F_Type"}, {edtLinkman, "F_LinkMan"},
                    {edtphone, "F_Phone"}, {edthandphone, "F_handPhone"}, {edtFax, "F_fax"}, {edtAddress, "F_Address"},
                    {edtPostcode, "F_Postcode"}, {edtEnrol, "F_Enrol"}, {edtbank, "F_bank"}, {edtAccount, "F_account"},
                    {edtRateCode, "F_ratecode"}, {edtEmail, "F_Email"}, {edthomePage, "F_homepage"}});
    Mem = new QPlainTextEdit(this);
    Mem->setObjectName(QStringLiteral("Mem"));
    Mem->setProperty("imeMode", QStringLiteral("chinese"));
    Mem->setTabChangesFocus(true);
    Mem->setAccessibleName(QStringLiteral("备注"));
    Mem->setFixedHeight(72);
    auto* memLabel = new QLabel(QStringLiteral("备    注："), this);
    memLabel->setBuddy(Mem);
    grid->addWidget(memLabel, 10, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Mem, 10, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 180);
    grid->setColumnMinimumWidth(3, 180);

    DBNavigator1 = new DBNavigator(list_, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setAccessibleName(QStringLiteral("记录导航"));
    // Moving through the list reloads the fields from the new current record in change mode.
    connect(DBNavigator1, &DBNavigator::moved, this, [this] { LoadClientFields(true); });

    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // On by default: after a new client is saved, the form clears for the next one instead of
    // closing.
    CheckBox1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmCltEdit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmCltEdit::Button2Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    // Typing flows from the number to the name; "停用" is set last, after the memo.
    setTabOrder(Mem, cbUseFlag);
    setTabOrder(cbUseFlag, CheckBox1);

    // The window starts in new mode until EditClient or SetPickerMode decides otherwise.
    SetEditMode(false);
    FormKeys::install(this, FormKeys::editorKeys(Button1, Button2));
}

void TfrmCltEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The imeMode properties set on the Chinese-text fields are applied once the window is shown.
    ApplyImeToChildren(this);
}

void TfrmCltEdit::SetEditMode(bool change)
{
    change_ = change;
    setWindowTitle(change ? QStringLiteral("客户档案 - 修改") : QStringLiteral("客户档案 - 新增"));
    // The navigator appears only when changing and 连续新增 only when adding; a picker shows neither.
    DBNavigator1->setVisible(change && !picker_);
    CheckBox1->setVisible(!change && !picker_);
}

void TfrmCltEdit::SetPickerMode(bool on)
{
    picker_ = on;
    CheckBox1->setVisible(false);
    DBNavigator1->setVisible(false);
    // A picker always starts from a blank record, with a drawn number when numbering is automatic.
    LoadClientFields(false);
}

int TfrmCltEdit::EditClient(int mode)
{
    // Mode 1 changes the current record; any other value adds a client.
    SetEditMode(mode == 1);
    // Loading fails in change mode with an empty list, or in new mode when no automatic number can
    // be drawn. The window is then not shown.
    if (!LoadClientFields(mode == 1)) return QDialog::Rejected;
    return RunDialog(this);
}

void TfrmCltEdit::setCodeLocked(bool locked)
{
    // With automatic numbering the number is the program's, not the operator's.
    edtcode->setReadOnly(locked);
    // ClickFocus keeps Tab from stopping on a locked number but still lets it be clicked and
    // copied.
    edtcode->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    edtcode->setStyleSheet(locked ? QStringLiteral("QLineEdit { background-color: #e6eef8; }") : QString());
}

void TfrmCltEdit::clearFields()
{
    // The number is not cleared here; LoadClientFields either clears it or replaces it.
    for (QLineEdit* e : {edtName, cbeType, edtLinkman, edtphone, edthandphone, edtFax, edtAddress, edtPostcode, edtbank,
                         edtAccount, edtRateCode, edthomePage, edtEmail, edtEnrol})
        e->clear();
    Mem->clear();
    cbUseFlag->setChecked(false);
}

bool TfrmCltEdit::LoadClientFields(bool change)
{
    if (!change) {
        clearFields();
        setCodeLocked(bAutoCltCode);
        if (!bAutoCltCode) {
            edtcode->clear();
            return true;
        }
        const QString code = dmData->NextClientCode();
        edtcode->setText(code);
        // An empty drawn number reports failure, and EditClient then does not open the window.
        return !code.isEmpty();
    }
    setCodeLocked(bAutoCltCode);
    // The number is locked in change mode too when numbering is automatic.
    if (!list_ || list_->isEmpty()) return false;
    const RecordSet& r = *list_;
    edtcode->setText(r.fieldText(QStringLiteral("F_Code")));
    edtName->setText(r.fieldText(QStringLiteral("F_Name")));
    cbeType->setText(r.fieldText(QStringLiteral("F_type")));
    edtLinkman->setText(r.fieldText(QStringLiteral("F_linkman")));
    edtAddress->setText(r.fieldText(QStringLiteral("F_address")));
    edtPostcode->setText(r.fieldText(QStringLiteral("F_postcode")));
    edthandphone->setText(r.fieldText(QStringLiteral("F_handphone")));
    edtFax->setText(r.fieldText(QStringLiteral("F_fax")));
    edtphone->setText(r.fieldText(QStringLiteral("F_phone")));
    edtbank->setText(r.fieldText(QStringLiteral("F_bank")));
    edtAccount->setText(r.fieldText(QStringLiteral("F_Account")));
    edtRateCode->setText(r.fieldText(QStringLiteral("F_rateCode")));
    edthomePage->setText(r.fieldText(QStringLiteral("F_homepage")));
    edtEmail->setText(r.fieldText(QStringLiteral("F_email")));
    edtEnrol->setText(r.fieldText(QStringLiteral("F_enrol")));
    Mem->setPlainText(r.fieldText(QStringLiteral("F_Mem")));
    cbUseFlag->setChecked(r.fieldInt(QStringLiteral("F_UseFlag")) != 0);
    // The navigator buttons are refreshed to match the list's new position.
    DBNavigator1->updateButtons();
    return true;
}

void TfrmCltEdit::NavigatorClick(int button)
{
    DBNavigator1->moveTo(button);
}

void TfrmCltEdit::Button1Click()
{
    // Returns at once while the button is disabled, whatever triggered the call.
    if (!Button1->isEnabled()) return;
    // An id of 0 makes the save an insert. Only change mode with a non-empty list, outside picker
    // mode, updates the current record.
    const qint64 id = change_ && !picker_ && list_ && !list_->isEmpty() ? list_->field(QStringLiteral("F_ID")).toLongLong() : 0;
    QString code = edtcode->text().trimmed();
    if (code.isEmpty()) {
        ShowMess(QStringLiteral("当前客户编号不能为空！"), MessInfo);
        edtcode->setFocus();
        return;
    }
    ClientStore::Fields f;
    f.code = code;
    f.name = edtName->text().trimmed();
    // The type, contact and memo are kept as typed; the other text fields are trimmed.
    f.type = cbeType->text();
    f.linkMan = edtLinkman->text();
    f.phone = edtphone->text().trimmed();
    f.handPhone = edthandphone->text().trimmed();
    f.fax = edtFax->text().trimmed();
    f.address = edtAddress->text().trimmed();
    f.postcode = edtPostcode->text().trimmed();
    f.bank = edtbank->text().trimmed();
    f.account = edtAccount->text().trimmed();
    f.rateCode = edtRateCode->text().trimmed();
    f.homePage = edthomePage->text().trimmed();
    f.email = edtEmail->text().trimmed();
    f.enrol = edtEnrol->text().trimmed();
    f.mem = Mem->toPlainText();
    f.useFlag = cbUseFlag->isChecked();

    // The number is checked, and replaced when automatic, while writers of clients take
    // turns, so a number another workstation is saving at this moment is not stored twice.
    ClientStore::SaveResult saved;
    try {
        saved = ClientStore::save(*dmData->db(), f, id, bAutoCltCode);
    } catch (const CodeSeriesError& e) {
        ShowMess(e.message(), MessError);
        return;
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
        return;
    }
    // A save that reports nothing stored means the number is already taken.
    if (!saved.saved) {
        ShowMess(QStringLiteral("客户编号重复，请重新输入！"), MessInfo);
        edtcode->setFocus();
        return;
    }
    // With automatic numbering the stored number can differ from the one shown, so the field is
    // refreshed.
    code = saved.code;
    edtcode->setText(code);

    // The client is saved: a list that cannot be re-read is reported as such, not as a
    // failed save.
    if (list_ && !list_->statement().isEmpty()) {
        try {
            list_->requery();
            list_->locate(QStringLiteral("F_code"), code);
        } catch (const DbError&) {
            ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
        }
    }

    // Example: adding with 连续新增 checked, the form stays open with blank fields and a fresh number,
    // and focus goes to the name.
    if (picker_ || change_ || !CheckBox1->isChecked()) {
        accept();
    } else {
        LoadClientFields(false);
        if (bAutoCltCode) edtName->setFocus();
        else edtcode->setFocus();
    }
    // The window returns to new mode, so a later save from it inserts rather than updates the
    // record just saved.
    SetEditMode(false);
}

void TfrmCltEdit::Button2Click()
{
    if (Button2->isEnabled()) reject();
}

void TfrmCltEdit::cbeTypeButtonClick()
{
    TFrmTreeCodeMan picker(this);
    picker.LoadKind(4);
    // PickCategory selects the node whose path equals the field's text and returns the chosen
    // path. On cancel it returns the text unchanged, so the field keeps its value.
    cbeType->setText(picker.PickCategory(cbeType->text()));
}

