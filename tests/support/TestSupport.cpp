#include "tests/support/TestSupport.h"

#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "tools/quillan/Installer.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <mutex>
#include <thread>
#include <vector>

ScriptedMessages::ScriptedMessages() : previous_(setMessageSink(this)) {}

ScriptedMessages::~ScriptedMessages()
{
    setMessageSink(previous_);
}

// Every message is recorded. Only questions take an answer from the queue, in queue order; any
// other kind returns 0. A question with nothing queued fails the running test and still returns 2,
// so the caller can carry on.
int ScriptedMessages::show(const QString& text, int kind)
{
    shown_.append({text, kind});
    if (!IsQuestion(kind)) return 0;
    if (answers_.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return 2;
    }
    return answers_.dequeue();
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto& m : shown_) out << m.first;
    return out;
}

ScriptedDesktop::ScriptedDesktop() : previous_(setDesktop(this)) {}

ScriptedDesktop::~ScriptedDesktop()
{
    setDesktop(previous_);
}

bool ScriptedDesktop::openUrl(const QString& fileOrUrl)
{
    opened << fileOrUrl;
    return true;
}

bool ScriptedDesktop::startProgram(const QString& program, const QStringList&)
{
    started << program;
    return programsStart;
}

QString ScriptedDesktop::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDesktop::saveFileName(QWidget*, const QString&, const QString& proposal, const QString&)
{
    proposed << proposal;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDesktop::existingDirectory(QWidget*, const QString&, const QString&)
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

// A null queued answer cancels just like an empty queue and leaves *text untouched. An empty but
// non-null text is accepted as the answer.
bool ScriptedDesktop::inputText(QWidget*, const QString&, const QString&, QString* text)
{
    if (inputAnswers.isEmpty()) return false;
    const QString answer = inputAnswers.dequeue();
    if (answer.isNull()) return false;
    *text = answer;
    return true;
}

TestHome::TestHome()
{
    AppPaths::setProgramDir(dir_.path());
}

TestHome::~TestHome()
{
    AppPaths::setProgramDir({});
}

void TestHome::writeConfig(const QString& text) const
{
    QFile f(file(QStringLiteral("Config.ini")));
    if (!f.open(QIODevice::WriteOnly)) QFAIL("cannot write Config.ini");
    f.write(text.toUtf8());
}

QStringList testEngines()
{
    QStringList engines{QStringLiteral("sqlite")};
    if (!qEnvironmentVariable("LUMORA_TEST_PG").trimmed().isEmpty()) engines << QStringLiteral("postgres");
    return engines;
}

ConnectionParams postgresServer()
{
    ConnectionParams p;
    p.engine = DbEngine::Postgres;
    // Splits on spaces, so no value can contain one. Each part is cut at its first '=':
    // "host=/socket/dir port=5432" gives server /socket/dir and port 5432. Unknown keys are
    // ignored.
    const QStringList parts = qEnvironmentVariable("LUMORA_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        const QString key = part.left(eq), value = part.mid(eq + 1);
        if (key == QLatin1String("host")) p.server = value;
        else if (key == QLatin1String("port")) p.port = value.toInt();
        else if (key == QLatin1String("user")) p.user = value;
        else if (key == QLatin1String("password")) p.password = value;
    }
    return p;
}

QStringList runStationsAtOnce(const ConnectionParams& params, int stations,
                              const std::function<void(int, Database&)>& work)
{
    std::mutex guard;
    QStringList errors;
    std::vector<std::thread> threads;
    for (int n = 1; n <= stations; ++n)
        threads.emplace_back([&, n] {
            try {
                auto db = Database::connect(params);
                work(n, *db);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(guard);
                // Errors are added in the order the stations fail, not by station number.
                errors << QStringLiteral("station %1: %2").arg(n).arg(QString::fromUtf8(e.what()));
            }
        });
    for (std::thread& t : threads) t.join();
    return errors;
}

void countInsertAttempts(Database& db, const QString& table)
{
    // PostgreSQL does not roll back a sequence with its transaction, so the count from the trigger
    // survives a failed insert.
    db.execute(QStringLiteral("create sequence insert_attempts"));
    db.execute(QStringLiteral("create function count_attempt() returns trigger as $$ begin "
                              "perform nextval('insert_attempts'); return new; end $$ language plpgsql"));
    db.execute(QStringLiteral("create trigger count_attempt before insert on %1 for each row execute function "
                              "count_attempt()")
                   .arg(table));
}

int insertAttempts(Database& db)
{
    return db.scalar(QStringLiteral("select last_value from insert_attempts")).toInt();
}

void addEngineRows()
{
    QTest::addColumn<QString>("engine");
    for (const QString& e : testEngines()) QTest::newRow(qPrintable(e)) << e;
}

namespace {
QAtomicInt databaseCounter;
}

TestDatabase::TestDatabase(const QString& engine, bool installRows)
{
    if (engine == QLatin1String("postgres")) {
        params_ = postgresServer();
        // The process id and a per-process counter keep names apart across concurrent test
        // programs and within one program, e.g. lumora_test_4242_0 then lumora_test_4242_1.
        params_.database = QStringLiteral("lumora_test_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(databaseCounter.fetchAndAddRelaxed(1));
    } else {
        params_.engine = DbEngine::Sqlite;
        params_.database = dir_.filePath(QStringLiteral("test.db"));
    }
    Installer::createDatabase(params_, true);
    db_ = Database::connect(params_);
    if (installRows) Installer::installSchemaAndRows(*db_);
}

TestDatabase::~TestDatabase()
{
    // The connection is closed before the drop because PostgreSQL will not drop a database that
    // still has a connection. The SQLite file goes away with dir_.
    db_.reset();
    if (params_.engine != DbEngine::Sqlite) Installer::dropDatabase(params_);
}

TestSession::TestSession(const QString& engine, const QString& operatorName, int dataScope, const QString& deptList)
    : database_(engine), dm_(std::make_unique<TdmData>())
{
    // The data module gets its own connection, separate from database_'s, and is published through
    // the global dmData.
    dm_->ADOcnn = Database::connect(database_.params());
    dmData = dm_.get();
    OperName = operatorName;
    DataScope = dataScope;
    DeptList = deptList;
    // Only an operator named admin, in any letter case, gets CanApprove.
    CanApprove = operatorName.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
}

TestSession::~TestSession()
{
    // Clears dmData only while it still points at this session's module, leaving a pointer set by
    // other code alone.
    if (dmData == dm_.get()) dmData = nullptr;
    dm_.reset();   // close before the database is removed
    OperName.clear();
    DataScope = 0;
    DeptList.clear();
}

Database& TestSession::db()
{
    return *dm_->db();
}
