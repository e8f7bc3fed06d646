/*
 * Runs the 系统备份及恢复 dialog. The constructor shows the backup folder stored in SysInfo and the rule
 * from BackupMode. Button1Click saves the folder to the database and the rule to the ini file.
 * BackDataClick dumps the database to a dated file in that folder, and RecoverDataClick asks for
 * the logged-in operator's password, a file and a confirmation before restoreFrom replaces the
 * data. After a restore the user either restarts the program or the afterRestore callback re-reads
 * what the opener shows. Database errors arrive as exceptions and become messages, and a scope
 * guard restores the wait cursor even when one is thrown.
 */
#include "admin/uFrmDataBack.h"

#include "access/PasswordHash.h"
#include "admin/uDlgSelectPath.h"
#include "app/AutoBackup.h"
#include "app/DataDm.h"
#include "app/grid/DialogRunner.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/RadioGroup.h"
#include "platform/db/DatabaseBackup.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("系统备份及恢复");

// The restore password box; false when it is cancelled. The text typed is hidden.
bool askRestorePassword(QWidget* parent, QString* typed)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("PasswordBox"));
    box.setWindowTitle(QStringLiteral("密码提示"));
    auto* layout = new QVBoxLayout(&box);
    auto* prompt = new QLabel(QStringLiteral("请输入恢复密码"), &box);
    auto* edit = new QLineEdit(&box);
    edit->setObjectName(QStringLiteral("edtPassword"));
    edit->setEchoMode(QLineEdit::Password);
    edit->setAccessibleName(prompt->text());
    prompt->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(&box);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // Only an accepted box copies the text, so on cancel typed is left as it was.
    if (RunDialog(&box) != QDialog::Accepted) return false;
    *typed = edit->text();
    return true;
}

// Writes the backup folder into the organisation row (adding the row if it was lost, so
// that the folder is never reported saved when it was not).
void saveBackupFolder(Database& db, const QString& folder)
{
    Transaction t(db);
    // execute returns the number of rows changed; zero means no organisation row exists, so one is
    // inserted with just the folder.
    if (db.execute(SqlBuilder(QStringLiteral("update sysInfo set F_bakPath = ?"), folder)) == 0)
        db.execute(SqlBuilder(QStringLiteral("insert into SysInfo (F_bakPath) values (?)"), folder));
    // The update, or the insert after it, is committed in one transaction.
    t.commit();
}

// Starts the program afresh and ends this run: the restored data is read from the start,
// under a new login.
void restartProgram()
{
    // The first argument is the program itself, already given as applicationFilePath, so mid(1)
    // passes on only the rest.
    desktop().startProgram(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::exit(0);
}

}  // namespace

// afterRestore may be empty; restoreFrom checks it before calling.
TFrmDataBack::TFrmDataBack(std::function<void()> afterRestore, QWidget* parent)
    : QDialog(parent), afterRestore_(std::move(afterRestore))
{
    setObjectName(QStringLiteral("FrmDataBack"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);

    auto* pathRow = new QHBoxLayout;
    auto* pathLabel = new QLabel(QStringLiteral("备份路径"), this);
    edtBackPath = new QLineEdit(this);
    edtBackPath->setObjectName(QStringLiteral("edtBackPath"));
    edtBackPath->setAccessibleName(pathLabel->text());
    edtBackPath->setMinimumWidth(320);
    pathLabel->setBuddy(edtBackPath);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setAccessibleName(QStringLiteral("选择文件路径"));
    SpeedButton1->setToolTip(QStringLiteral("选择文件路径"));
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(edtBackPath, 1);
    pathRow->addWidget(SpeedButton1);
    layout->addLayout(pathRow);

    // pg_dump writes where the program runs; the other engines' files lie where the
    // database does.
    lblNote = new QLabel(dmData && dmData->db() && dmData->db()->engine() == DbEngine::Postgres
                             ? QStringLiteral("注意：路径指的是本机（运行本程序的计算机）上的目录")
                             : QStringLiteral("注意：路径指的是数据库所在机器上的目录"),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(lblNote);

    // The item order is the BackupMode value: 0 不备份, 1 on each close, 2 on Mondays, 3 on the first
    // of the month.
    RadioGroup1 = new RadioGroup({QStringLiteral("不备份"), QStringLiteral("每次系统关闭备份"),
                                  QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")},
                                 this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("自动备份"));
    layout->addWidget(RadioGroup1);

    auto* buttons = new QHBoxLayout;
    BackData = new QPushButton(QStringLiteral("备份"), this);
    RecoverData = new QPushButton(QStringLiteral("恢复"), this);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("关闭"), this);
    BackData->setObjectName(QStringLiteral("BackData"));
    RecoverData->setObjectName(QStringLiteral("RecoverData"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    // With autoDefault off, no push button becomes the dialog's default and takes the Enter key.
    for (QPushButton* b : {BackData, RecoverData, Button1, Button2}) b->setAutoDefault(false);
    buttons->addWidget(BackData);
    buttons->addWidget(RecoverData);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmDataBack::SpeedButton1Click);
    connect(BackData, &QPushButton::clicked, this, &TFrmDataBack::BackDataClick);
    connect(RecoverData, &QPushButton::clicked, this, &TFrmDataBack::RecoverDataClick);
    connect(Button1, &QPushButton::clicked, this, &TFrmDataBack::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    FormKeys::install(this, &FormKeys::enterMovesFocus);

    // The folder shown is the one saved by saveBackupFolder in SysInfo.
    edtBackPath->setText(dmData->QueryString(QStringLiteral("Select F_BakPath from SysInfo")));
    // A BackupMode outside 0..3 shows as 不备份.
    RadioGroup1->setItemIndex(BackupMode >= 0 && BackupMode <= 3 ? BackupMode : 0);
}

QString TFrmDataBack::folderText() const
{
    // Every handler reads the folder through here, so spaces around it never reach a path or the
    // database.
    return edtBackPath->text().trimmed();
}

void TFrmDataBack::SpeedButton1Click()
{
    TDlgSelectPath dialog(this);
    // SelectPath gives back the trimmed text on 取消, so the edit changes only when a different
    // folder or separator form returns.
    const QString folder = QDir::toNativeSeparators(dialog.SelectPath(folderText()));
    if (folder != folderText()) edtBackPath->setText(folder);
}

bool TFrmDataBack::Button1Click()
{
    const QString folder = folderText();
    // An empty folder is kept as it is: no automatic backup is written then.
    if (!folder.isEmpty() &&
        !EnsureBackupFolder(folder, QStringLiteral("目录") + folder + QStringLiteral("创建失败,请检测路径是否合法!"))) {
        // A folder that cannot be created saves nothing, neither the folder nor the rule.
        edtBackPath->setFocus();
        return false;
    }
    try {
        saveBackupFolder(*dmData->db(), folder);
    } catch (const DbError&) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
        return false;
    }
    const int mode = RadioGroup1->itemIndex();
    // Without an ini file only the in-memory BackupMode changes; a failed write leaves BackupMode
    // at its old value while the folder is already saved.
    if (IniFile && !IniFile->writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), mode)) {
        ShowMess(QStringLiteral("配置文件 Config.ini 无法写入，自动备份设置未保存！"), MessError);
        return false;
    }
    // Set only after both the folder and the ini file are written.
    BackupMode = mode;
    ShowMess(QStringLiteral("当前软件设置更改成功！"), MessInfo);
    accept();
    return true;
}

bool TFrmDataBack::BackDataClick()
{
    const QString folder = folderText();
    // An empty folder is refused here, whereas Button1Click accepts one.
    if (folder.isEmpty()) {
        ShowMess(QStringLiteral("请输入备份路径！"), MessWarning);
        edtBackPath->setFocus();
        return false;
    }
    // The text passed in is the message for a folder that cannot be created; nothing more is shown
    // here.
    if (!EnsureBackupFolder(folder, QStringLiteral("目录 ") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!")))
        return false;
    // The name depends on the folder and today's date, so a second backup on the same day finds
    // the first one and asks before overwriting.
    const QString file = BackupFileName(folder, QDate::currentDate());
    // ShowMess returns 2 for No and 1 for Yes.
    if (QFileInfo::exists(file) && ShowMess(QStringLiteral("真的要覆盖以前备份吗？"), MessQuestion) == 2) return false;
    QString failure;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the block ends, including after a caught exception,
        // before any message box is shown.
        const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            BackupDatabase(*dmData->db(), file);
        } catch (const BackupFileError&) {
            failure = QStringLiteral("备份失败，请与管理员联系！");
        } catch (const DbError&) {
            failure = QStringLiteral("操作失败，请检查数据连接... ");
        }
    }
    if (!failure.isEmpty()) {
        ShowMess(failure, MessError);
        return false;
    }
    ShowMess(QStringLiteral("数据备份成功！"), MessInfo);
    return true;
}

bool TFrmDataBack::restoreAllowed()
{
    // A cancelled box returns false without a message.
    QString typed;
    if (!askRestorePassword(this, &typed)) return false;
    // The password of the operator now logged in: a fixed one anybody could look up.
    bool known = false;
    QString stored;
    try {
        // OperName is bound as a parameter and matched against the operator list.
        QSqlQuery q = dmData->db()->exec(SqlBuilder(QStringLiteral("select F_PassWord from OperList where F_Name = ?"), OperName));
        // An operator with no row leaves known false and gets the same refusal as a wrong
        // password.
        if (q.next()) {
            known = true;
            stored = q.value(0).toString();
        }
    } catch (const DbError&) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
        return false;
    }
    // VerifyOperPass checks the typed text against the stored password value.
    if (known && VerifyOperPass(stored, typed)) return true;
    ShowMess(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"), MessError);
    return false;
}

void TFrmDataBack::RecoverDataClick()
{
    if (!restoreAllowed()) return;
    // The button stays disabled and the title changed until the file dialog, the question and any
    // restore are over, whatever the outcome.
    RecoverData->setEnabled(false);
    setWindowTitle(QStringLiteral("正在恢复数据...."));
    // The file dialog opens in the folder's parent, e.g. D:\data\bak becomes D:/data/bak and then
    // D:/data.
    const QString start = QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(folderText()))).path();
    const QString file = desktop().openFileName(this, QStringLiteral("打开"), start,
                                                QStringLiteral("备份文件 (*.back);;所有文件 (*)"));
    // 1 is Yes; an empty file name means the file dialog was cancelled, and nothing is restored.
    if (!file.isEmpty() &&
        ShowMess(QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"), MessQuestion) == 1)
        restoreFrom(file);
    RecoverData->setEnabled(true);
    setWindowTitle(QStringLiteral("数据备份及恢复"));
}

void TFrmDataBack::restoreFrom(const QString& file)
{
    // The outcome is decided inside the cursor block and reported after it, so no message box
    // appears under the wait cursor.
    enum { Restored, Refused, InUse, Failed } outcome = Restored;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            RestoreDatabase(*dmData->db(), file);
        } catch (const BackupRefused&) {
            outcome = Refused;
        } catch (const DatabaseInUse&) {
            outcome = InUse;
        } catch (const DbError&) {
            outcome = Failed;
        }
    }
    // Each failure returns before the restart question, so only a successful restore can restart
    // the program or call afterRestore.
    switch (outcome) {
    case Refused:
        ShowMess(QStringLiteral("所选文件不是本系统的有效备份文件，数据库没有改动！"), MessError);
        return;
    case InUse:
        ShowMess(QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！"), MessWarning);
        ShowMess(QStringLiteral("恢复失败！"), MessError);
        return;
    case Failed:
        ShowMess(QStringLiteral("恢复失败！"), MessError);
        return;
    case Restored:
        break;
    }
    if (ShowMess(QStringLiteral("数据恢复成功,重新启动当前程序吗？"), MessQuestion) == 1) {
        // restartProgram ends this run's event loop, so afterRestore is not called.
        restartProgram();
        return;
    }
    // The connection is open again on the restored data; the lists are read anew.
    if (afterRestore_) afterRestore_();
}
