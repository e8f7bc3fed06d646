#pragma once

#include "platform/db/Database.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class RecordSet;
class TIniFile;

// The data module: the one connection of the program and the services every window
// uses. One instance, dmData, lives for the whole run.
class TdmData : public QObject {
    Q_OBJECT
public:
    explicit TdmData(QObject* parent = nullptr);
    ~TdmData() override;

    // Opens Config.ini and connects. Afterwards ConnectOK tells whether the program may
    // go on; TerminateRequested whether it must end anyway.
    void DataModuleCreate();

    bool ConnectOK = false;
    bool TerminateRequested = false;

    Database* db() const { return ADOcnn.get(); }
    std::unique_ptr<Database> ADOcnn;

    // Services. Each reports its own failure with a fixed message (kind 3) and returns a
    // neutral result; callers go on. Statements carry their values bound.
    bool DeleteRecord(const QString& table, qint64 id);
    bool ExecSql(const SqlBuilder& statement);
    QString QueryString(const SqlBuilder& query);   // first column of the first row; "" when none
    int QueryInt(const SqlBuilder& query);          // 0 when no row or on failure
    // A read that takes long shows its progress; stopped by the user it returns false
    // quietly, with the query left closed.
    bool OpenQuery(const SqlBuilder& statement, RecordSet* query);
    // Replaces the items by the first column of each row whose trimmed text is not empty.
    void FillComboBox(const SqlBuilder& query, QComboBox* combo);
    QStringList QueryList(const SqlBuilder& query);   // the same rows, without a box
    // One LogRec row for the current operator; failures are ignored.
    void WriteLog(const QString& event);
    // Whether the current operator holds the permission of an action code.
    bool HasRight(const QString& code);
    // Whether the current operator may use a command governed by an action code: admin
    // holds every right, everyone else the granted ones. Every command asks this, from
    // whichever window it is reached.
    bool OperatorMay(const QString& code);

    // Code series continued from the codes the query returns (one per row; see
    // CodeSeries). A series that cannot be continued is reported (kind 3) and gives an
    // empty text: the caller abandons what it was doing.
    QString NextDateCode(const SqlBuilder& query, const QString& prefix, int digits);
    QString NextSerialCode(const SqlBuilder& query, int digits);
    QString NextTreeCode(const QString& code, const QString& flag, int mode);
    // The series of contracts ("HT-" + today + "-001") and clients ("0001"), as the
    // number a new record would take now; the save takes it again under its table lock.
    QString NextContractCode();
    QString NextClientCode();

    // Start-up progress for the splash window, and its closing before a question.
    std::function<void(const QString&)> progress;
    std::function<void()> closeSplash;

private:
    // Each says what is wrong and where, then marks the program to end.
    void settingsFailed(const QString& reason);
    void embeddedFileFailed(const QString& file, const QString& driverText = {});
    void connectionFailed(const QString& reason);
    void say(const QString& text) const;

    std::unique_ptr<TIniFile> ini_;
};

extern TdmData* dmData;
