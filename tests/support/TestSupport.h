#pragma once

#include "app/grid/DialogRunner.h"
#include "platform/db/Database.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"

#include <QList>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Records every ShowMess with its kind and answers questions from a queue; a question
// with no answer queued fails the running test.
class ScriptedMessages final : public MessageSink {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    int show(const QString& text, int kind) override;

    void answer(int reply) { answers_.enqueue(reply); }
    const QList<QPair<QString, int>>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    MessageSink* previous_;
    QList<QPair<QString, int>> shown_;
    QQueue<int> answers_;
};

// Plays the user's part on every modal dialog shown through RunDialog for as long as it
// lives (the runner gets the real dialog and returns its result).
class DialogScript {
public:
    explicit DialogScript(DialogRunner play) : previous_(setDialogRunner(std::move(play))) {}
    ~DialogScript() { setDialogRunner(previous_); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

private:
    DialogRunner previous_;
};

// Records what the program asks of the desktop; dialogs answer from queues.
class ScriptedDesktop final : public Desktop {
public:
    ScriptedDesktop();
    ~ScriptedDesktop() override;

    bool openUrl(const QString& fileOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString existingDirectory(QWidget*, const QString&, const QString&) override;
    bool inputText(QWidget*, const QString&, const QString&, QString* text) override;

    QStringList opened;
    QStringList started;            // program paths
    bool programsStart = true;      // false: starting a program fails
    QQueue<QString> fileAnswers;    // open/save/folder dialogs; an empty text cancels
    QStringList proposed;           // what each save dialog proposed
    QQueue<QString> inputAnswers;   // input box; a null QString cancels

private:
    Desktop* previous_;
};

// A fresh program directory (LUMORA_HOME) for one test.
class TestHome {
public:
    TestHome();
    ~TestHome();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    void writeConfig(const QString& text) const;

private:
    QTemporaryDir dir_;
};

// The engines the database tests run on: SQLite always, PostgreSQL when
// LUMORA_TEST_PG names a server ("host=/socket/dir port=5432 user=u password=p").
QStringList testEngines();
// The server of LUMORA_TEST_PG as connection parameters (database left empty).
ConnectionParams postgresServer();
// Adds the engine column and rows to a data-driven test.
void addEngineRows();

// Workstations writing at the same moment: work(station, db) runs on `stations` threads at
// once, each on its own connection to params. What each threw, as text (empty: none).
QStringList runStationsAtOnce(const ConnectionParams& params, int stations,
                              const std::function<void(int station, Database& db)>& work);

// PostgreSQL only: counts every insert tried on a table, those rolled back included (a
// sequence keeps its count), so a test can see that no insert was tried twice.
void countInsertAttempts(Database& db, const QString& table);
int insertAttempts(Database& db);

// A fresh installed database on an engine, removed again afterwards.
class TestDatabase {
public:
    explicit TestDatabase(const QString& engine, bool installRows = true);
    ~TestDatabase();
    Database& db() { return *db_; }
    Database* operator->() { return db_.get(); }
    const ConnectionParams& params() const { return params_; }

private:
    QTemporaryDir dir_;
    ConnectionParams params_;
    std::unique_ptr<Database> db_;
};

class TdmData;

// What most window and service tests need: a fresh program directory, an installed
// database on an engine, the data module on it (dmData), scripted messages and desktop,
// and an operator logged in with a data scope.
class TestSession {
public:
    explicit TestSession(const QString& engine, const QString& operatorName = QStringLiteral("admin"),
                         int dataScope = 0, const QString& deptList = {});
    ~TestSession();

    Database& db();   // the data module's own connection
    TdmData& dm() { return *dm_; }
    ScriptedMessages messages;
    ScriptedDesktop desk;
    TestHome home;

private:
    TestDatabase database_;
    std::unique_ptr<TdmData> dm_;
};
