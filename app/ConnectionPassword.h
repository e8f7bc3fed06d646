#pragma once

#include <QString>

// The connection password as Config.ini keeps it. Where the desktop offers a keyring the
// password lives there and the file holds only a marker naming the entry
// ("keyring:<id>"); otherwise the file holds the password encoded with SavePass, which
// anyone holding both the file and the program can decode.
namespace ConnectionPassword {

bool isKeyringMarker(const QString& stored);

// The text to write for a password typed by the user. previous is what the file holds
// now: its keyring entry is reused, or removed when the password no longer goes there.
// mayUseKeyring false keeps the password in the file (a scratch copy for a test).
QString store(const QString& plain, const QString& previous, bool mayUseKeyring = true);

// The password a stored text stands for. A keyring entry that cannot be read gives an
// empty password and, in *problem, why.
QString recall(const QString& stored, QString* problem = nullptr);

}  // namespace ConnectionPassword
