/*
 * Stores connection secrets in the desktop keyring under one fixed service name, each entry keyed
 * "connection/" plus the caller's key. write, read and remove each build a QtKeychain job and hand
 * it to runJob. runJob blocks in a local event loop until the job finishes or two minutes pass.
 * UseDesktopKeyring installs one static instance, and only when a session bus is found.
 */
#include "platform/keyring/KeyringStore.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Lumora");
constexpr int kAnswerTimeoutMs = 120000;

QString entryName(const QString& key)
{
    // Example: key "main" becomes the entry "connection/main".
    return QStringLiteral("connection/") + key;
}

QString reasonOf(QKeychain::Error code)
{
    switch (code) {
    case QKeychain::EntryNotFound: return QStringLiteral("密钥环中没有这一项");
    case QKeychain::AccessDeniedByUser: return QStringLiteral("用户拒绝了访问");
    case QKeychain::AccessDenied: return QStringLiteral("无权访问系统密钥环");
    case QKeychain::NoBackendAvailable: return QStringLiteral("本机没有可用的系统密钥环");
    default: return QStringLiteral("系统密钥环出错");
    }
}

// Runs a job to its end; done sees the finished job when it succeeded.
bool runJob(QKeychain::Job* job, QString* error, const std::function<void(QKeychain::Job*)>& done = {})
{
    QEventLoop loop;
    bool finished = false;
    // Stays OtherError unless the job reports, so a time-out is never read as success.
    QKeychain::Error code = QKeychain::OtherError;
    // Connected with the loop as context: a job answering after the time-out finds no one.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* j) {
        finished = true;
        code = j->error();
        if (code == QKeychain::NoError && done) done(j);
        loop.quit();
    });
    QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
    // The job deletes itself once finished, whether that happens before or after the time-out, so
    // no caller frees it.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);   // never a plain-text file in its place
    job->start();
    loop.exec();
    if (!finished) {
        if (error) *error = QStringLiteral("系统密钥环没有回应");
        return false;
    }
    if (code != QKeychain::NoError && error) *error = reasonOf(code);
    return code == QKeychain::NoError;
}

}  // namespace

bool KeyringStore::sessionBusAvailable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Otherwise the bus socket in the runtime directory counts, for sessions that set no bus
    // address.
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

bool KeyringStore::write(const QString& key, const QString& secret, QString* error)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(entryName(key));
    job->setTextData(secret);
    return runJob(job, error);
}

std::optional<QString> KeyringStore::read(const QString& key, QString* error)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(entryName(key));
    QString secret;
    // textData is read inside the callback, while the finished job still exists; a missing entry
    // also ends here as nullopt with its reason.
    if (!runJob(job, error, [&](QKeychain::Job* j) { secret = static_cast<QKeychain::ReadPasswordJob*>(j)->textData(); }))
        return std::nullopt;
    return secret;
}

void KeyringStore::remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(entryName(key));
    // The outcome is dropped: a failed removal reports nothing.
    runJob(job, nullptr);
}

void UseDesktopKeyring()
{
    // Static so the pointer handed to setSecretStore stays valid for the program's life; without a
    // bus the store already in place is left as it was.
    static KeyringStore keyring;
    if (KeyringStore::sessionBusAvailable()) setSecretStore(&keyring);
}
