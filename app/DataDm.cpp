#include "DataDm.h"

#include "AppPaths.h"
#include "DbConfig.h"
#include "IniFile.h"
#include "PubUnit.h"
#include "platform/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/NetworkFileSystem.h"
#include "platform/ui/Desktop.h"

TdmData* dmData = nullptr;

TdmData::TdmData(QObject* parent) : QObject(parent) {}

TdmData::~TdmData()
{
    if (IniFile == ini_.get()) IniFile = nullptr;
}

void TdmData::say(const QString& text) const
{
    if (progress) progress(text);
}

void TdmData::DataModuleCreate()
{
    ConnectOK = false;
    ini_ = std::make_unique<TIniFile>(AppPaths::configFile());
    IniFile = ini_.get();
    if (!ini_->load()) {
        ShowMess(QStringLiteral("配置文件不存在或出错，请先配置系统！"), MessWarning);
        TerminateRequested = true;
    }
    const DbConfig cfg = readDbConfig(*ini_, AppPaths::programDir());
    DBName = cfg.databaseName;
    ADOcnn.reset();
    if (DBName.trimmed().isEmpty()) {
        connectionFailed();
        return;
    }

    say(QStringLiteral("正在连接数据库 ....."));
    if (cfg.params.engine == DbEngine::Sqlite) {
        QString fsType;
        if (NetworkFileSystem::isOnNetwork(cfg.params.database, &fsType)) {
            if (closeSplash) closeSplash();
            ShowMess(QStringLiteral("数据库文件位于网络文件系统（%1）上，内嵌数据库在网络文件系统上不能安全加锁。"
                                    "多台工作站共用数据时请使用 PostgreSQL 数据库（“数据”菜单的“连接网络数据库”）。")
                         .arg(fsType),
                     MessError);
            TerminateRequested = true;
            return;
        }
    }
    try {
        auto db = Database::connect(cfg.params);
        // A database without the program's tables was never installed.
        if (!db->tableExists(QStringLiteral("Contract")) || !db->tableExists(QStringLiteral("OperList")))
            throw DbError(QStringLiteral("数据库未安装"));
        ADOcnn = std::move(db);
    } catch (const DbError&) {
        connectionFailed();
        return;
    }
    ConnectOK = true;
    say(QStringLiteral("连接成功，正在登录 ..."));
}

void TdmData::connectionFailed()
{
    ConnectOK = false;
    ADOcnn.reset();
    if (closeSplash) closeSplash();
    if (ShowMess(QStringLiteral("数据连接失败，是否要安装配置数据库？"), MessQuestion) == 1)
        desktop().startProgram(AppPaths::siblingProgram(QStringLiteral("quillan")), {QStringLiteral("--gui")});
    TerminateRequested = true;
}
