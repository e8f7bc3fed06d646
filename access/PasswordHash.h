#pragma once

#include <QString>

// Operator passwords are kept as one-way Argon2id hashes: whoever reads OperList learns
// no password. The empty password is stored as an empty text (the initial admin).
// Throws std::runtime_error when no hash can be made: a password that is not empty
// never turns into the empty text.
QString HashOperPass(const QString& plain);
// Whether a typed password matches a stored value. An empty stored value matches only
// the empty password; a value that is not a hash matches nothing.
bool VerifyOperPass(const QString& stored, const QString& plain);
