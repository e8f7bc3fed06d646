/*
 * Makes the daily automatic backup and provides the helpers for naming and creating backup
 * folders. AutoBackup reads the folder from sysInfo and has EnsureBackupFolder make sure it
 * exists. It then names today's file with BackupFileName, stops if that file is already there, and
 * otherwise calls BackupDatabase under a wait cursor.
 */
#include "app/AutoBackup.h"

#include "app/DataDm.h"
#include "platform/db/DatabaseBackup.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

QString BackupFileName(const QString& folder, const QDate& day)
{
    // The folder D:/bak gives D:/bak/dp<yyyyMMdd>.back, one name per calendar day.
    return QDir(folder).filePath(QStringLiteral("dp") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".back"));
}

bool EnsureBackupFolder(const QString& folder, const QString& createFailed)
{
    if (QFileInfo(folder).isDir()) return true;
    // The question is asked only when the folder is missing.
    if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), MessQuestion) == 2) return false;
    // A relative path would land wherever the program happens to run.
    if (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder)) {
        ShowMess(createFailed, MessError);
        return false;
    }
    return true;
}

void AutoBackup()
{
    const QString folder = dmData->QueryString(QStringLiteral("select f_BakPath from sysInfo")).trimmed();
    if (folder.isEmpty()) return;   // no backup folder chosen: nothing to do
    if (!EnsureBackupFolder(folder, QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!")))
        return;
    const QString file = BackupFileName(folder, QDate::currentDate());
    // An existing file for today ends the call without touching it.
    if (QFileInfo::exists(file)) return;   // at most one automatic backup a day
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The cursor is restored on success, and on DbError before the message appears.
        BackupDatabase(*dmData->db(), file);
        QApplication::restoreOverrideCursor();
    } catch (const DbError&) {
        QApplication::restoreOverrideCursor();
        ShowMess(QStringLiteral("备份失败，请与管理员联系！"), MessError);
    }
}
