#include "AutoBackup.h"

#include "DataDm.h"
#include "platform/Messages.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void AutoBackup()
{
    const QString folder = dmData->QueryString(QStringLiteral("select f_BakPath from sysInfo")).trimmed();
    if (folder.isEmpty()) return;   // no backup folder chosen: nothing to do
    if (!QFileInfo(folder).isDir()) {
        if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), MessQuestion) == 2) return;
        if (!QDir().mkpath(folder)) {
            ShowMess(QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"), MessError);
            return;
        }
    }
    const QString file = QDir(folder).filePath(QStringLiteral("dp") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                               QStringLiteral(".back"));
    if (QFileInfo::exists(file)) return;   // at most one automatic backup a day
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        dmData->db()->backupTo(file);
        QApplication::restoreOverrideCursor();
    } catch (const DbError&) {
        QApplication::restoreOverrideCursor();
        // A half-written copy would pass for the day's backup and stop the next attempt.
        QFile::remove(file);
        ShowMess(QStringLiteral("备份失败，请与管理员联系！"), MessError);
    }
}
