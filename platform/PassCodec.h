#pragma once

#include <QString>

// Reversible encoding of stored passwords (the connection password in Config.ini must
// be decoded to connect). Authenticated encryption with an application key, written
// as base64 text. An empty text stays empty; a damaged text decodes to empty.
QString SavePass(const QString& plain);
QString GetPass(const QString& encoded);
