#pragma once

#include "platform/db/Database.h"

#include <QObject>
#include <functional>
#include <memory>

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

    // Start-up progress for the splash window, and its closing before a question.
    std::function<void(const QString&)> progress;
    std::function<void()> closeSplash;

private:
    void connectionFailed();
    void say(const QString& text) const;

    std::unique_ptr<TIniFile> ini_;
};

extern TdmData* dmData;
