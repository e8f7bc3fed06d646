/*
 * Encrypts and decrypts stored passwords with libsodium's secretbox under a fixed application key.
 * Nonce, tag and ciphertext are stored together as one base64 string. An empty or undecodable
 * input, or a libsodium that failed to start, gives an empty result.
 */
#include "platform/PassCodec.h"

#include <QByteArray>
#include <sodium.h>

namespace {

// The application key. It keeps passwords out of plain sight in Config.ini; it is not a
// secret from someone who holds the program.
constexpr unsigned char kAppKey[crypto_secretbox_KEYBYTES] = {
    0x4c, 0x75, 0x6d, 0x6f, 0x72, 0x61, 0x2d, 0x63, 0x6f, 0x6e, 0x74, 0x72, 0x61, 0x63, 0x74, 0x73,
    0x9e, 0x31, 0x07, 0xc4, 0x5a, 0x88, 0x2b, 0xf0, 0x13, 0x6d, 0xa9, 0x4e, 0xd2, 0x77, 0x0c, 0xb5};

bool sodiumReady()
{
    // Initialised once on first use; if sodium_init fails, both functions return empty from then
    // on.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString SavePass(const QString& plain)
{
    if (plain.isEmpty() || !sodiumReady()) return {};
    const QByteArray message = plain.toUtf8();
    // Layout: nonce, then MAC, then ciphertext. Example: a 5-byte UTF-8 password gives 24 + 16 + 5
    // = 45 bytes before base64.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    // A fresh random nonce on each call makes the same password encode to a different text every
    // time.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), out, kAppKey);
    return QString::fromLatin1(box.toBase64());
}

QString GetPass(const QString& encoded)
{
    const QString text = encoded.trimmed();
    if (text.isEmpty() || !sodiumReady()) return {};
    // Any character outside base64 makes decoding fail and the result empty.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    const QByteArray& box = *decoded;
    const qsizetype header = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Too short to hold a nonce and a MAC.
    if (box.size() < header) return {};
    QByteArray plain(box.size() - header, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(box.constData());
    // The length passed is the MAC plus the ciphertext; a wrong key or any altered byte fails the
    // check and gives empty.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), in,
                                   kAppKey) != 0)
        return {};
    return QString::fromUtf8(plain);
}
