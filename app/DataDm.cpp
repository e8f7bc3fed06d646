/*
 * Holds the program's single database connection and the query helpers that windows call.
 * DataModuleCreate loads the settings file, reads the DBconn section and refuses an embedded file
 * on a network file system. It then connects, checks that the database holds the program's tables
 * and is writable, and adds missing tables and rights. Each failure path shows a message and sets
 * TerminateRequested. The helpers all go through db(), so they rely on a successful
 * DataModuleCreate. Each catches DbError, shows a message and returns an empty, zero or false
 * result.
 */
#include "app/DataDm.h"

#include "app/AppPaths.h"
#include "app/AuditTrail.h"
#include "app/CodeSeries.h"
#include "app/DatabaseUpgrade.h"
#include "app/DbConfig.h"
#include "app/FetchProgress.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/EmbeddedFile.h"
#include "platform/db/NetworkFileSystem.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Schema.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QDateTime>

// Starts null, so nothing may call through it before it is assigned.
TdmData* dmData = nullptr;

TdmData::TdmData(QObject* parent) : QObject(parent) {}

TdmData::~TdmData()
{
    // The IniFile global is cleared only while it still points at this module's own file, so no
    // one keeps using the deleted object and a pointer to some other file is left alone.
    if (IniFile == ini_.get()) IniFile = nullptr;
}

void TdmData::say(const QString& text) const
{
    // The progress callback is optional. Without one, start-up messages are simply dropped.
    if (progress) progress(text);
}

namespace {

const QString kAskInstall = QStringLiteral("数据连接失败，是否要安装配置数据库？");

// What a user can act on in a server's refusal, in the user's words.
QString serverReason(const ConnectionParams& p, const QString& driverText)
{
    // Driver texts differ by engine, so the lower-cased text is searched for known phrases.
    // Password phrases are checked first, so a text containing both "password" and "timeout" gives
    // the wrong-user-or-password reason. Text that matches nothing is shown trimmed, as the driver
    // wrote it.
    const QString t = driverText.toLower();
    QString why;
    if (t.contains(QLatin1String("password")) || t.contains(QLatin1String("login failed")))
        why = QStringLiteral("用户名或密码不对");
    else if (t.contains(QLatin1String("does not exist")) || t.contains(QLatin1String("cannot open database")))
        why = QStringLiteral("服务器上没有这个数据库");
    else if (t.contains(QLatin1String("could not connect")) || t.contains(QLatin1String("connection refused")) ||
             t.contains(QLatin1String("timeout")) || t.contains(QLatin1String("could not translate host")) ||
             t.contains(QLatin1String("unable to connect")))
        why = QStringLiteral("无法连接服务器");
    else
        why = driverText.trimmed();
    // A local server is shown as this machine rather than by its raw name. The result has the form
    // server, database, then the reason.
    const QString server = isLocalServer(p.server) ? QStringLiteral("本机") : p.server.trimmed();
    return QStringLiteral("服务器 %1，数据库 %2：%3").arg(server, p.database, why);
}

}  // namespace

void TdmData::DataModuleCreate()
{
    // Cleared first, so every early return below leaves the program marked as not connected.
    ConnectOK = false;
    // The settings object is owned here and published through the IniFile global. The destructor
    // clears that global again.
    ini_ = std::make_unique<TIniFile>(AppPaths::configFile());
    IniFile = ini_.get();
    QString iniError;
    // load fails only for a file that exists but cannot be read or parsed, or for a folder that
    // cannot be entered. A missing file loads as empty, and readDbConfig's defaults apply.
    if (!ini_->load(&iniError)) {
        settingsFailed(iniError);
        return;
    }
    const DbConfig cfg = readDbConfig(*ini_, AppPaths::dataDir());
    // problem covers an unknown driver name or a keyring password that cannot be read. Either one
    // stops start-up before any connection is tried.
    if (!cfg.problem.isEmpty()) {
        settingsFailed(cfg.problem);
        return;
    }
    DBName = cfg.databaseName;
    // Any connection from an earlier call is dropped before a new one is tried.
    ADOcnn.reset();
    if (DBName.trimmed().isEmpty()) {
        connectionFailed(QStringLiteral("%1 中的数据库名称（[DBconn] Database）为空。").arg(ini_->path()));
        return;
    }

    say(QStringLiteral("正在连接数据库 ....."));
    const bool embedded = cfg.params.engine == DbEngine::Sqlite;
    // An embedded file on a network share is refused with no offer to install, and the program
    // ends.
    if (embedded) {
        QString fsType;
        if (NetworkFileSystem::isOnNetwork(cfg.params.database, &fsType)) {
            if (closeSplash) closeSplash();
            ShowMess(NetworkFileSystem::refusal(fsType), MessError);
            TerminateRequested = true;
            return;
        }
    }
    try {
        // A refused connection arrives as a DbError in the catch below. The embedded case goes to
        // the file diagnosis; the networked case goes to the installer question.
        auto db = Database::connect(cfg.params);
        // A file the engine may only read opens without complaint; the first save would fail.
        const bool usable = EmbeddedFile::holdsProgramTables(*db) && !(embedded && EmbeddedFile::isReadOnly(*db));
        // A database without the program's tables, or an embedded file opened read-only, is closed
        // and treated as a failed connection.
        if (!usable) {
            db.reset();
            if (embedded) embeddedFileFailed(cfg.params.database);
            else connectionFailed(serverReason(cfg.params, QStringLiteral("数据库中没有本程序的数据表（尚未安装）")));
            return;
        }
        // The connection is published only after it passes both checks, so db() stays null until
        // this point.
        ADOcnn = std::move(db);
    } catch (const DbError& e) {
        if (embedded) embeddedFileFailed(cfg.params.database, e.message());
        else connectionFailed(serverReason(cfg.params, e.message()));
        return;
    }
    // Tables added since the database was installed. Every save writes the audit trail,
    // so a database that cannot take them is not worked on.
    try {
        // A non-empty list names the tables just added. An empty list means the schema was already
        // current, and nothing is shown.
        const QStringList added = Schema::upgrade(*ADOcnn);
        if (!added.isEmpty()) say(QStringLiteral("已为数据库增加数据表 %1").arg(added.join(QLatin1Char(','))));
    } catch (const DbError& e) {
        // Unlike the rights step below, a failure here drops the connection and ends the program.
        ADOcnn.reset();
        if (closeSplash) closeSplash();
        ShowMess(QStringLiteral("数据库升级失败，无法增加新的数据表：") + e.message(), MessError);
        TerminateRequested = true;
        return;
    }
    // Rights shipped since the database was installed.
    try {
        DatabaseUpgrade::run(*ADOcnn);
    } catch (const DbError&) {
        // A login that may not write the shared tables still works with what is there;
        // a later start by one that may completes the upgrade.
    }
    // Reached only with an open connection whose tables are in place. A failed rights upgrade
    // still reaches here.
    ConnectOK = true;
    say(QStringLiteral("连接成功，正在登录 ..."));
}

void TdmData::settingsFailed(const QString& reason)
{
    if (closeSplash) closeSplash();
    ShowMess(QStringLiteral("配置文件不存在或出错，请先配置系统！\n%1\n%2").arg(ini_->path(), reason), MessWarning);
    TerminateRequested = true;
}

void TdmData::embeddedFileFailed(const QString& file, const QString& driverText)
{
    // The file itself is examined, apart from the driver's message, to decide whether installing
    // could help.
    const EmbeddedFile::Diagnosis d = EmbeddedFile::diagnose(file);
    if (EmbeddedFile::installerMayHelp(d.problem)) {
        connectionFailed(EmbeddedFile::reasonText(d));
        return;
    }
    // Never lead towards installing over a file that holds something. A file that looks
    // sound leaves the engine's own words as the only reason there is.
    const QString reason = d.problem == EmbeddedFile::Problem::None
                               ? QStringLiteral("%1：%2").arg(file, driverText.isEmpty() ? QStringLiteral("不能写入") : driverText)
                               : EmbeddedFile::reasonText(d) + QStringLiteral("\n\n") + EmbeddedFile::adviceText(d.problem);
    // Nothing offers the installer here. Only the reason is shown, with the diagnosis advice when
    // there is a problem, and then the program is marked to end.
    ConnectOK = false;
    if (closeSplash) closeSplash();
    ShowMess(QStringLiteral("数据连接失败：") + reason, MessError);
    TerminateRequested = true;
}

void TdmData::connectionFailed(const QString& reason)
{
    ConnectOK = false;
    ADOcnn.reset();
    if (closeSplash) closeSplash();
    // Only answer 1 starts the installer found beside this program, with --gui. Whatever the
    // answer, this run ends.
    if (ShowMess(kAskInstall + QStringLiteral("\n\n") + reason, MessQuestion) == 1) {
        const QString installer = AppPaths::siblingProgram(QStringLiteral("quillan"));
        // A failure to start the installer is reported, and nothing else changes.
        if (!desktop().startProgram(installer, {QStringLiteral("--gui")}))
            ShowMess(QStringLiteral("无法启动数据库安装程序 %1").arg(installer), MessError);
    }
    TerminateRequested = true;
}

namespace {
const QString kOperationFailed = QStringLiteral("操作失败，请检查数据连接... ");
}

bool TdmData::DeleteRecord(const QString& table, qint64 id)
{
    try {
        Database& d = *db();
        // The audit record and the delete run inside one transaction object. If either throws,
        // commit is never reached.
        Transaction work(d);
        AuditTrail::recordDelete(d, table, id);
        // The table name is joined into the statement as text. Only the id is bound, so callers
        // must pass a known table name.
        d.execute(SqlBuilder(QStringLiteral("delete from ") + table + QStringLiteral(" where F_ID = ?"), id));
        work.commit();
        return true;
    } catch (const DbError&) {
        ShowMess(QStringLiteral("删除操作失败，请检查数据连接... "), MessError);
        return false;
    }
}

bool TdmData::ExecSql(const SqlBuilder& statement)
{
    try {
        db()->execute(statement);
        return true;
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
        return false;
    }
}

QString TdmData::QueryString(const SqlBuilder& query)
{
    try {
        const QVariant v = db()->scalar(query);
        // The first column of the first row is turned into text by DateText::asText.
        return DateText::asText(v);
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
        return {};
    }
}

int TdmData::QueryInt(const SqlBuilder& query)
{
    try {
        // toInt gives 0 for a null or non-numeric value, so 0 stands for no row, a zero value and
        // a failure alike.
        return db()->scalar(query).toInt();
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
        return 0;
    }
}

bool TdmData::OpenQuery(const SqlBuilder& statement, RecordSet* query)
{
    try {
        // A record set not yet tied to a database gets the program's connection. One that is
        // already tied keeps its own.
        if (!query->database()) query->setDatabase(db());
        // Lives only for the open call. Its destructor removes the fetch monitor, so later reads
        // of the same set are not watched.
        const FetchProgress progress(query, QApplication::activeWindow());
        query->open(statement);
        return true;
    } catch (const FetchAbandoned&) {
        return false;   // the user stopped a long list: nothing failed
    } catch (const DbError&) {
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
        return false;
    }
}

QStringList TdmData::QueryList(const SqlBuilder& query)
{
    QStringList items;
    try {
        QSqlQuery q = db()->exec(query);
        while (q.next()) {
            const QString text = DateText::asText(q.value(0));
            // Blank values are skipped, so the list can be shorter than the row count. A failure
            // part-way keeps the rows read before it.
            if (!text.trimmed().isEmpty()) items << text;
        }
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
    }
    return items;
}

void TdmData::FillComboBox(const SqlBuilder& query, QComboBox* combo)
{
    // On failure the box stays empty, because QueryList returns only what it managed to read.
    combo->clear();
    combo->addItems(QueryList(query));
    combo->setCurrentIndex(-1);   // filling offers values, it chooses none
}

void TdmData::WriteLog(const QString& event)
{
    // The clock is read once, so the separate date (yyyy-MM-dd) and time (hh:mm:ss) columns
    // describe the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    try {
        db()->execute(SqlBuilder(QStringLiteral("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) "
                                                "values(?,?,?,?)"),
                                 OperName, event, now.date().toString(QStringLiteral("yyyy-MM-dd")),
                                 now.time().toString(QStringLiteral("hh:mm:ss"))));
    } catch (const DbError&) {
        // The log is a courtesy; a failure must not stop what is being logged.
    }
}

bool TdmData::HasRight(const QString& code)
{
    // The operator's granted right names are joined to Limits by name and filtered by code. Any
    // matching row gives an id above zero. A failed query counts as no right, after its message is
    // shown.
    return QueryInt(SqlBuilder(QStringLiteral("Select o.F_ID from OperLimit as O left join Limits as l "
                                              "On O.F_lmtName = L.F_name Where (O.F_OperName = ?)And(l.F_code = ?) "),
                               OperName, code)) > 0;
}

bool TdmData::OperatorMay(const QString& code)
{
    // The admin name passes without a query whatever its case and surrounding spaces, so " Admin "
    // holds every right.
    return OperName.trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0 || HasRight(code);
}

QString TdmData::NextDateCode(const SqlBuilder& query, const QString& prefix, int digits)
{
    try {
        return CodeSeries::nextDateCode(CodeSeries::readCodes(*db(), query), prefix, digits, QDate::currentDate());
    } catch (const CodeSeriesError& e) {
        ShowMess(e.message(), MessError);
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
    }
    return {};
}

QString TdmData::NextSerialCode(const SqlBuilder& query, int digits)
{
    try {
        return CodeSeries::nextSerialCode(CodeSeries::readCodes(*db(), query), digits);
    } catch (const CodeSeriesError& e) {
        ShowMess(e.message(), MessError);
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
    }
    return {};
}

QString TdmData::NextTreeCode(const QString& code, const QString& flag, int mode)
{
    // An empty prefix switches the search to codes exactly three characters long with the same
    // flag. Otherwise the search covers codes starting with the prefix.
    const QString prefix = CodeSeries::treePrefix(code, mode);
    SqlBuilder query;
    if (!prefix.isEmpty())
        query = SqlBuilder(QStringLiteral("select Max(F_code) from t_treecode where "))
                    .add(SqlBuilder::likeStartsWith(QStringLiteral("F_code"), prefix))
                    .add(QStringLiteral("and f_flag = ? "), flag);
    else
        query = SqlBuilder(QStringLiteral("select Max(F_code) from t_treecode where ") +
                               db()->dialect().length(QStringLiteral("F_code")) + QStringLiteral(" = 3 and f_flag = ? "),
                           flag);
    try {
        // The largest existing code, as text, goes to CodeSeries together with the given code and
        // mode to derive the next code. A CodeSeriesError means the series cannot continue.
        return CodeSeries::nextTreeCode(code, DateText::asText(db()->scalar(query)), mode);
    } catch (const CodeSeriesError& e) {
        ShowMess(e.message(), MessError);
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
    }
    return {};
}

QString TdmData::NextContractCode()
{
    try {
        // Contract codes are read by CodeSeries through the connection itself, not through a
        // passed query.
        return CodeSeries::nextContractCode(*db(), QDate::currentDate());
    } catch (const CodeSeriesError& e) {
        ShowMess(e.message(), MessError);
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
    }
    return {};
}

QString TdmData::NextClientCode()
{
    // Uses CodeSeries' own statement and digit count for client codes.
    return NextSerialCode(CodeSeries::clientCodesStatement(), CodeSeries::kClientDigits);
}
