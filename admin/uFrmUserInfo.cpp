/*
 * Edits the organisation row of SysInfo on two tabs. addLine builds each line edit with its label
 * and its SysInfo column. LoadInfo refills every field from the table each time the dialog is
 * shown or 修改 is pressed, and btnClearClick empties the fields without touching the database.
 * btnSaveClick checks the text widths, then updates SysInfo or inserts a row when the table is
 * empty, and re-reads SysCode, which other windows print as the organisation. Double-clicks on the
 * homepage and e-mail edits reach eventFilter, which opens the homepage or a new mail through the
 * desktop.
 */
#include "admin/uFrmUserInfo.h"

#include "admin/EmailAddress.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/FormKeys.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "app/TextLimits.h"
#include "platform/Messages.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/db/TextWidths.h"
#include "platform/ui/Desktop.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// column names the SysInfo column the edit is tied to by LimitToColumn.
QLineEdit* addLine(QFormLayout* form, QWidget* owner, const char* name, const QString& label, const char* column)
{
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    LimitToColumn(edit, QStringLiteral("SysInfo"), QLatin1String(column));
    auto* caption = new QLabel(label, owner);
    caption->setBuddy(edit);
    // The accessible name is the label without its full-width colon, e.g. 公司名称： gives 公司名称.
    edit->setAccessibleName(QString(label).remove(QStringLiteral("：")));
    form->addRow(caption, edit);
    return edit;
}

}  // namespace

TFrmUserInfo::TFrmUserInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUserInfo"));
    setWindowTitle(QStringLiteral("公司信息"));
    // The dialog starts at 520 by 380 pixels.
    resize(520, 380);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto* main = new QWidget(PageControl1);
    auto* mainForm = new QFormLayout(main);
    edtCode = addLine(mainForm, main, "edtCode", QStringLiteral("公司名称："), "F_Code");
    edtName = addLine(mainForm, main, "edtName", QStringLiteral("联系地址："), "F_Name");
    edtManager = addLine(mainForm, main, "edtManager", QStringLiteral("负责人："), "F_Manager");
    edtPhone = addLine(mainForm, main, "edtPhone", QStringLiteral("联系电话："), "F_Phone");
    edtMovePhone = addLine(mainForm, main, "edtMovePhone", QStringLiteral("手机："), "F_HandPhone");
    edtHomepage = addLine(mainForm, main, "edtHomepage", QStringLiteral("主页："), "F_Homepage");
    edtEmail = addLine(mainForm, main, "edtEmail", QStringLiteral("电子邮箱："), "F_Email");
    edtHomepage->setToolTip(QStringLiteral("双击打开主页"));
    edtEmail->setToolTip(QStringLiteral("双击写邮件"));
    PageControl1->addTab(main, QStringLiteral("主要资料"));

    auto* other = new QWidget(PageControl1);
    auto* otherForm = new QFormLayout(other);
    edtEnroler = addLine(otherForm, other, "edtEnroler", QStringLiteral("注册法人："), "F_Enroler");
    Mem = new QPlainTextEdit(other);
    Mem->setObjectName(QStringLiteral("Mem"));
    Mem->setAccessibleName(QStringLiteral("公司简介"));
    auto* memLabel = new QLabel(QStringLiteral("公司简介："), other);
    memLabel->setBuddy(Mem);
    otherForm->addRow(memLabel, Mem);
    PageControl1->addTab(other, QStringLiteral("其他资料"));

    auto* buttons = new QDialogButtonBox(this);
    auto* btnClear = buttons->addButton(QStringLiteral("重填"), QDialogButtonBox::ResetRole);
    auto* btnEdit = buttons->addButton(QStringLiteral("修改"), QDialogButtonBox::ActionRole);
    auto* btnSave = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::ActionRole);
    auto* btnClose = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {btnClear, btnEdit, btnSave, btnClose}) b->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(btnClear, &QPushButton::clicked, this, &TFrmUserInfo::btnClearClick);
    // 修改 reloads from the database and drops any edits not yet saved.
    connect(btnEdit, &QPushButton::clicked, this, &TFrmUserInfo::LoadInfo);
    connect(btnSave, &QPushButton::clicked, this, &TFrmUserInfo::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The two edits send their events to eventFilter first.
    edtHomepage->installEventFilter(this);
    edtEmail->installEventFilter(this);
    FormKeys::install(this, &FormKeys::enterMovesFocus);
}

// Each show reloads, so a dialog shown again never keeps stale text.
void TFrmUserInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LoadInfo();
}

void TFrmUserInfo::LoadInfo()
{
    RecordSet info;
    // When the query fails, the fields keep their current text.
    if (!dmData->OpenQuery(QStringLiteral("Select * from SysInfo"), &info)) return;
    const auto text = [&](const char* field) { return info.fieldText(QString::fromLatin1(field)); };
    edtCode->setText(text("F_Code"));
    edtName->setText(text("F_Name"));
    edtManager->setText(text("F_Manager"));
    edtPhone->setText(text("F_Phone"));
    edtMovePhone->setText(text("F_HandPhone"));
    edtHomepage->setText(text("F_Homepage"));
    edtEmail->setText(text("F_Email"));
    edtEnroler->setText(text("F_Enroler"));
    Mem->setPlainText(text("F_Mem"));
}

void TFrmUserInfo::btnClearClick()
{
    // This list and the one in btnSaveClick share one order, which is also the column order of
    // both statements.
    for (QLineEdit* e : {edtCode, edtName, edtManager, edtPhone, edtMovePhone, edtHomepage, edtEmail, edtEnroler})
        e->clear();
    Mem->clear();
}

bool TFrmUserInfo::btnSaveClick()
{
    // The width is compared with the trimmed length, e.g. a width of 200 refuses 201 characters,
    // switches to the 其他资料 tab and puts the cursor in the text.
    const int memWidth = TextWidths::of(QStringLiteral("SysInfo"), QStringLiteral("F_Mem"));
    if (Mem->toPlainText().trimmed().size() > memWidth) {
        ShowMess(QStringLiteral("公司简介最多 %1 个字，请删减后再保存。").arg(memWidth), MessWarning);
        PageControl1->setCurrentIndex(1);
        Mem->setFocus();
        return false;
    }
    // There are nine values: the eight edits in the order above and then the profile text, so
    // values[8] is Mem.
    QStringList values;
    for (const QLineEdit* e : {edtCode, edtName, edtManager, edtPhone, edtMovePhone, edtHomepage, edtEmail, edtEnroler})
        values << e->text().trimmed();
    values << Mem->toPlainText().trimmed();
    SqlBuilder update(QStringLiteral("Update SysInfo Set F_Code = ?,F_Name = ?,F_Manager = ?,F_Phone = ?,"
                                     "F_HandPhone = ?,F_HomePage = ?,F_Email = ?,F_Enroler = ?,F_Mem = ? "));
    SqlBuilder insert(QStringLiteral("Insert into SysInfo (F_Code,F_Name,F_Manager,F_Phone,F_HandPhone,F_HomePage,"
                                     "F_Email,F_Enroler,F_Mem) Values (?,?,?,?,?,?,?,?,?)"));
    // Both statements get the same nine values in placeholder order, whichever of them is run.
    for (const QString& v : values) {
        update.add(QString(), v);
        insert.add(QString(), v);
    }
    // A database that has lost its organisation row gets it back instead of an update
    // that changes nothing and still reports success.
    try {
        // Each value is checked against its column's width before anything is written.
        TextWidths::check(QStringLiteral("SysInfo"), {{"F_Code", values[0]}, {"F_Name", values[1]}, {"F_Manager", values[2]},
                                                      {"F_Phone", values[3]}, {"F_HandPhone", values[4]},
                                                      {"F_Homepage", values[5]}, {"F_Email", values[6]},
                                                      {"F_Enroler", values[7]}, {"F_Mem", values[8]}});
        Database& db = *dmData->db();
        Transaction t(db);
        // The update has no where clause, so it changes every row there is; an empty table gets a
        // single new row instead.
        db.execute(db.scalar(QStringLiteral("select count(*) from SysInfo")).toInt() > 0 ? update : insert);
        t.commit();
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
        return false;
    }
    // SysCode is re-read only after the save succeeded.
    SysCode = dmData->QueryString(QStringLiteral("select f_code from SysInfo"));
    ShowMess(QStringLiteral("当前更改成功！"), MessInfo);
    return true;
}

void TFrmUserInfo::edtHomepageDblClick()
{
    // Nothing opens when HomepageUrl gives back an empty string.
    const QString url = HomepageUrl(edtHomepage->text());
    if (!url.isEmpty()) desktop().openUrl(url);
}

void TFrmUserInfo::edtEmailDblClick()
{
    const QString address = edtEmail->text().trimmed();
    // Only an address that IsValidEmail accepts opens a mail.
    if (IsValidEmail(address)) desktop().openUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject"));
}

bool TFrmUserInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double-click is acted on, and only on one of the two watched edits.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtHomepage) edtHomepageDblClick();
        else if (watched == edtEmail) edtEmailDblClick();
    }
    // The base filter is still called, so the event goes on to the edit as usual.
    return QDialog::eventFilter(watched, event);
}
