/*
 * Dialog for custom settings. The custom item captions and decimal places live in the KeyValue
 * table, mirrored by the global KeyValues array, while the input method, automatic numbering flags
 * and tray reminder live in the settings. LoadSettings fills the controls once at construction.
 * Button2Click writes KeyValue slots 1..15 to the table rows by ascending F_ID in one transaction,
 * and only after the commit updates the globals and the ini file. Button1Click renumbers every
 * client code inside a transaction with an audit entry per row. The input method box is refilled
 * with the frameworks found each time it gains focus.
 */
#include "shell/uFrmZDYset.h"

#include "app/AuditTrail.h"
#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/NumberFormat.h"
#include "app/PubUnit.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "platform/db/DbError.h"
#include "platform/Messages.h"
#include "app/widgets/PubWidgets.h"
#include "app/TextLimits.h"
#include "platform/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/TextWidths.h"
#include "stats/AwokeTray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Index 0 is never read, because every caption loop starts at 1.
const char* const kOrdinals[] = {"", "一", "二", "三", "四", "五"};

// The caption goes into grid column col*2 and the edit into col*2+1, so col 1 uses columns 2 and
// 3. The edit's length follows the KeyValue.F_Value column.
QLineEdit* captionEdit(QGridLayout* grid, QWidget* owner, const QString& name, const QString& label, int row, int col)
{
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(name);
    LimitToColumn(edit, QStringLiteral("KeyValue"), QStringLiteral("F_Value"));
    edit->setProperty("imeMode", "chinese");
    auto* caption = new QLabel(label, owner);
    caption->setBuddy(edit);
    // The accessible name is the caption without its full-width colon.
    edit->setAccessibleName(QString(label).remove(QStringLiteral("：")));
    grid->addWidget(caption, row, col * 2);
    grid->addWidget(edit, row, col * 2 + 1);
    return edit;
}

QSpinBox* decimals(QWidget* owner, const char* name)
{
    auto* spin = new QSpinBox(owner);
    spin->setObjectName(QString::fromLatin1(name));
    // Decimal places from 0 to 8.
    spin->setRange(0, 8);
    return spin;
}

}  // namespace

TfrmZDYset::TfrmZDYset(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZDYset"));
    setWindowTitle(QStringLiteral("自定义设置"));
    resize(560, 400);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("客服信息中的自定义项目，根据你的需要，可以自定义字段名称 \n"
                                           "字符项1--字符项5为文本型;  数值项1--数值项3为数值型;  \n"
                                           "日期项1--日期项3为日期型"),
                            this);
    hint->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(hint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    // "小数位数" comes first.
    auto* numbers = new QWidget(PageControl1);
    auto* numbersForm = new QFormLayout(numbers);
    numbersForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    numbersForm->setVerticalSpacing(10);
    // Quantity and unit price decimals are kept with the settings but not offered.
    const char* const spinNames[3] = {"rsAmount", "rsPrice", "rsTotal"};
    const char* const spinLabels[3] = {"数    量：", "单    价：", "金    额："};
    // Pointers to the member fields, so the loop below can store each spin box where it belongs.
    QSpinBox** spins[3] = {&rsAmount, &rsPrice, &rsTotal};
    for (int i = 0; i < 3; ++i) {
        QSpinBox* spin = decimals(numbers, spinNames[i]);
        spin->setMinimumWidth(80);
        auto* label = new QLabel(QString::fromUtf8(spinLabels[i]), numbers);
        label->setBuddy(spin);
        spin->setAccessibleName(QString::fromUtf8(spinLabels[i]).remove(QLatin1Char(' ')).remove(QStringLiteral("：")));
        numbersForm->addRow(label, spin);
        // Only the amount row (i == 2) is shown. The two hidden spin boxes are still loaded and
        // saved.
        numbersForm->setRowVisible(spin, i == 2);
        *spins[i] = spin;
    }
    cbbImeName = new QComboBox(numbers);
    cbbImeName->setObjectName(QStringLiteral("cbbImeName"));
    cbbImeName->setEditable(true);
    cbbImeName->setMinimumWidth(220);
    cbbImeName->setAccessibleName(QStringLiteral("默认中文输入法"));
    // The dialog filters the box's events so its list can be refreshed on focus.
    cbbImeName->installEventFilter(this);
    auto* imeLabel = new QLabel(QStringLiteral("默认中文输入法"), numbers);
    imeLabel->setBuddy(cbbImeName);
    numbersForm->addRow(imeLabel, cbbImeName);
    cbZDcode = new QCheckBox(QStringLiteral("自动生成客户编号"), numbers);
    cbZDcode->setObjectName(QStringLiteral("cbZDcode"));
    cbZDHTcode = new QCheckBox(QStringLiteral("自动生成合同号"), numbers);
    cbZDHTcode->setObjectName(QStringLiteral("cbZDHTcode"));
    Button1 = new QPushButton(QStringLiteral("Button1"), numbers);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("按自动编号规则重新生成全部客户编号"));
    Button1->setAccessibleName(QStringLiteral("重新生成客户编号"));
    auto* clientRow = new QHBoxLayout;
    clientRow->addWidget(cbZDcode);
    clientRow->addWidget(Button1);
    clientRow->addStretch();
    numbersForm->addRow(clientRow);
    numbersForm->addRow(cbZDHTcode);
    cbAwokeTray = new QCheckBox(QStringLiteral("在任务栏提示今日到期事项"), numbers);
    cbAwokeTray->setObjectName(QStringLiteral("cbAwokeTray"));
    numbersForm->addRow(cbAwokeTray);
    PageControl1->addTab(numbers, QStringLiteral("小数位数"));

    auto* captions = new QWidget(PageControl1);
    auto* grid = new QGridLayout(captions);
    // Character captions fill column 0, rows 0 to 4. Numeric captions fill column 1, rows 0 to 2.
    // Date captions follow at i + 2, rows 3 to 5.
    for (int i = 1; i <= 5; ++i)
        edtZF[i] = captionEdit(grid, captions, QStringLiteral("edtZF%1").arg(i),
                               QStringLiteral("字符项%1：").arg(QString::fromUtf8(kOrdinals[i])), i - 1, 0);
    for (int i = 1; i <= 3; ++i)
        edtSZ[i] = captionEdit(grid, captions, QStringLiteral("edtSZ%1").arg(i),
                               QStringLiteral("数值项%1：").arg(QString::fromUtf8(kOrdinals[i])), i - 1, 1);
    for (int i = 1; i <= 3; ++i)
        edtRQ[i] = captionEdit(grid, captions, QStringLiteral("edtRQ%1").arg(i),
                               QStringLiteral("日期项%1：").arg(QString::fromUtf8(kOrdinals[i])), i + 2, 1);
    // Row 6 takes the spare height, keeping the edits at the top.
    grid->setRowStretch(6, 1);
    PageControl1->addTab(captions, QStringLiteral("自定义项目"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button2 = new QPushButton(QStringLiteral("确定"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("关闭"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TfrmZDYset::Button1Click);
    // Renumbering is for automatic client numbers only: the button says so by its state.
    connect(cbZDcode, &QCheckBox::toggled, Button1, &QPushButton::setEnabled);
    connect(Button2, &QPushButton::clicked, this, [this] {
        // Accepts only after a successful save. On failure the dialog stays open with the entered
        // values.
        if (Button2Click()) accept();
    });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    FormKeys::install(this, &FormKeys::enterMovesFocus);
    // Called last, after every control it fills exists.
    LoadSettings();
}

void TfrmZDYset::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base show, and again at every show.
    ApplyImeToChildren(this);
}

void TfrmZDYset::LoadSettings()
{
    // KeyValues slots: 1–5 character captions, 6–8 numeric, 9–11 date, 12–14 decimals for
    // quantity, price and amount.
    cbbImeName->setEditText(ImeName);
    for (int i = 1; i <= 5; ++i) edtZF[i]->setText(KeyValues[i]);
    for (int i = 1; i <= 3; ++i) edtSZ[i]->setText(KeyValues[5 + i]);
    for (int i = 1; i <= 3; ++i) edtRQ[i]->setText(KeyValues[8 + i]);
    // Text that is not a number reads as 0 decimals.
    rsAmount->setValue(KeyValues[12].trimmed().toInt());
    rsPrice->setValue(KeyValues[13].trimmed().toInt());
    rsTotal->setValue(KeyValues[14].trimmed().toInt());
    cbZDcode->setChecked(IniFile->readBool(QStringLiteral("sys"), QStringLiteral("bZDcode"), false));
    cbZDHTcode->setChecked(IniFile->readBool(QStringLiteral("sys"), QStringLiteral("bZDHTcode"), false));
    // Set explicitly because setChecked to an unchanged state emits no toggled, so the connection
    // alone would leave the button's initial state unset.
    Button1->setEnabled(cbZDcode->isChecked());
    cbAwokeTray->setChecked(AwokeTray::enabled());
}

bool TfrmZDYset::Button2Click()
{
    // Copied from KeyValues, so slots 0 and 15, which no control edits, keep their current values.
    std::array<QString, 16> values = KeyValues;
    for (int i = 1; i <= 5; ++i) values[i] = edtZF[i]->text();
    for (int i = 1; i <= 3; ++i) values[5 + i] = edtSZ[i]->text();
    for (int i = 1; i <= 3; ++i) values[8 + i] = edtRQ[i]->text();
    values[12] = QString::number(rsAmount->value());
    values[13] = QString::number(rsPrice->value());
    values[14] = QString::number(rsTotal->value());

    // The rows are updated in their order, all or none.
    try {
        Database& db = *dmData->db();
        Transaction tx(db);
        QList<qint64> ids;
        // Slot n goes to the n-th row by ascending F_ID; rows with IDs 3, 7 and 9 take slots 1, 2
        // and 3.
        QSqlQuery rows = db.exec(QStringLiteral("select F_ID from KeyValue order by F_ID"));
        while (rows.next()) ids << rows.value(0).toLongLong();
        // Slots beyond the row count, or beyond 15, are not written to the table.
        for (int n = 1; n <= ids.size() && n <= 15; ++n) {
            // Each value is checked against the width of KeyValue.F_Value before its update.
            TextWidths::check(QStringLiteral("KeyValue"), QStringLiteral("F_Value"), values[n]);
            db.execute(SqlBuilder(QStringLiteral("update KeyValue set F_Value = ? where F_ID = ?"), values[n], ids.at(n - 1)));
        }
        tx.commit();
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("操作失败，请检查数据连接... "));
        return false;
    }
    // The globals and the ini file change only after the commit succeeds.
    KeyValues = values;
    // The amount format is rebuilt from the new decimals in slot 14.
    TotalFormat = MakeNumberFormat(KeyValues[14].toInt(), 3);
    ImeName = cbbImeName->currentText();
    bAutoCltCode = cbZDcode->isChecked();
    bAutoHTCode = cbZDHTcode->isChecked();
    // The input method is stored under "Config", while the numbering flags go under "sys" where
    // LoadSettings reads them.
    IniFile->writeString(QStringLiteral("Config"), QStringLiteral("CurImeName"), ImeName);
    IniFile->writeBool(QStringLiteral("sys"), QStringLiteral("bZDcode"), bAutoCltCode);
    IniFile->writeBool(QStringLiteral("sys"), QStringLiteral("bZDHTcode"), bAutoHTCode);
    AwokeTray::setEnabled(cbAwokeTray->isChecked());
    AwokeTray::applySwitch();
    ShowMess(QStringLiteral("当前软件设置更改成功！"), MessInfo);
    return true;
}

void TfrmZDYset::Button1Click()
{
    // Checked again here, even though the button is disabled while the box is unticked.
    if (!cbZDcode->isChecked()) return;
    if (ShowMess(QStringLiteral("    户用自动编号，将重新分配原有系统中户口编号，以便以符合 \r"
                                "自动编号的规则，启用之前见意做好备份，以便有问题后，能及时\r"
                                "还原，真的要重新生成启用吗？"),
                 MessConfirm) != 1)
        return;
    // Every client number becomes its row key with at least four digits. Keys of 10000
    // and above keep all their digits (cutting them would make equal numbers), and the
    // whole renumbering is one transaction.
    try {
        Database& db = *dmData->db();
        Transaction tx(db);
        QList<qint64> ids;
        QSqlQuery rows = db.exec(QStringLiteral("select F_ID from client order by F_ID"));
        while (rows.next()) ids << rows.value(0).toLongLong();
        for (qint64 id : ids) {
            // A snapshot is taken before each update and the change is recorded after it, inside
            // the same transaction as the update.
            const AuditTrail::Row before = AuditTrail::snapshot(db, QStringLiteral("Client"), id);
            db.execute(SqlBuilder(QStringLiteral("update client set F_code = ? where F_ID = ?"),
                                  QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')), id));
            AuditTrail::recordChange(db, QStringLiteral("Client"), id, before);
        }
        tx.commit();
    } catch (const DbError&) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
        return;
    }
    ShowMess(QStringLiteral("生成户口流水编号成功！"), MessInfo);
}

void TfrmZDYset::fillInputMethods()
{
    // The input method frameworks present on this system; the box stays editable.
    const QString current = cbbImeName->currentText();
    QStringList methods;
    const QString fromEnvironment = qEnvironmentVariable("QT_IM_MODULE");
    // The framework named by QT_IM_MODULE is listed first.
    if (!fromEnvironment.isEmpty()) methods << fromEnvironment;
    for (const char* program : {"fcitx5", "fcitx", "ibus"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) methods << QString::fromLatin1(program);
    // A framework both named in the environment and found on the path, such as ibus, is listed
    // once.
    methods.removeDuplicates();
    cbbImeName->clear();
    cbbImeName->addItems(methods);
    cbbImeName->setEditText(current);
}

bool TfrmZDYset::eventFilter(QObject* watched, QEvent* event)
{
    // The list is refilled at each focus-in, and the event then goes on to the base filter
    // unchanged.
    if (watched == cbbImeName && event->type() == QEvent::FocusIn) fillInputMethods();
    return QDialog::eventFilter(watched, event);
}
