/*
 * Wraps libsodium's password hashing to make and check the hash strings kept in OperList. The
 * library is initialised lazily, once, on the first hash or check, and a failed initialisation
 * makes hashing throw and checking fail.
 */
#include "access/PasswordHash.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace {

bool sodiumReady()
{
    // A function-local static runs sodium_init once, thread-safely, and remembers whether it
    // succeeded.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString HashOperPass(const QString& plain)
{
    // Empty in, empty out: the empty password is stored as empty text, never as a hash.
    if (plain.isEmpty()) return {};
    if (!sodiumReady()) throw std::runtime_error("libsodium cannot be initialised");
    const QByteArray password = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login takes a fraction of a second, a guess as long.
    if (crypto_pwhash_str(out, password.constData(), static_cast<unsigned long long>(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // crypto_pwhash_str writes a NUL-terminated ASCII string, so Latin-1 conversion keeps it byte
    // for byte.
    return QString::fromLatin1(out);
}

bool VerifyOperPass(const QString& stored, const QString& plain)
{
    const QByteArray hash = stored.trimmed().toLatin1();
    if (hash.isEmpty()) return plain.isEmpty();
    // A value of crypto_pwhash_STRBYTES bytes or more cannot be a NUL-terminated hash string from
    // crypto_pwhash_str, so it is refused before verification.
    if (hash.size() >= crypto_pwhash_STRBYTES || !sodiumReady()) return false;
    const QByteArray password = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}
