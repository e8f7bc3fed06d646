/*
 * Converts between a typed connection password and the text Config.ini keeps. store tries the
 * desktop keyring first: it writes the secret under an entry id and returns the marker followed by
 * that id. With no keyring, or when the write fails, it removes any old entry and falls back to
 * SavePass. recall reads the keyring for marker texts and uses GetPass for everything else.
 */
#include "app/ConnectionPassword.h"

#include "platform/PassCodec.h"
#include "platform/SecretStore.h"

#include <QUuid>

namespace ConnectionPassword {

namespace {

const QString kMarker = QStringLiteral("keyring:");

QString entryOf(const QString& stored)
{
    // Leading spaces are trimmed first, the same way isKeyringMarker tests the text, so "
    // keyring:abc" yields "abc".
    return stored.trimmed().mid(kMarker.size());
}

void forget(const QString& stored)
{
    if (isKeyringMarker(stored) && secretStore()) secretStore()->remove(entryOf(stored));
}

}  // namespace

bool isKeyringMarker(const QString& stored)
{
    return stored.trimmed().startsWith(kMarker);
}

QString store(const QString& plain, const QString& previous, bool mayUseKeyring)
{
    if (plain.isEmpty()) {
        if (mayUseKeyring) forget(previous);
        return {};
    }
    SecretStore* keyring = mayUseKeyring ? secretStore() : nullptr;
    if (keyring) {
        // Reusing the previous entry id keeps one keyring item per connection instead of adding a
        // new one on every save.
        const QString entry = isKeyringMarker(previous) ? entryOf(previous) : QUuid::createUuid().toString(QUuid::WithoutBraces);
        QString error;
        if (keyring->write(entry, plain, &error)) return kMarker + entry;
    }
    if (mayUseKeyring) forget(previous);
    return SavePass(plain);
}

QString recall(const QString& stored, QString* problem)
{
    if (!isKeyringMarker(stored)) return GetPass(stored);
    QString error = QStringLiteral("本机没有可用的系统密钥环");
    if (SecretStore* keyring = secretStore()) {
        if (const auto secret = keyring->read(entryOf(stored), &error)) return *secret;
    }
    if (problem)
        *problem = QStringLiteral("连接密码保存在系统密钥环中，现在无法读取（%1）。请用“连接网络数据库”重新输入密码。").arg(error);
    return {};
}

}  // namespace ConnectionPassword
