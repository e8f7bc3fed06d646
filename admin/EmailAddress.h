#pragma once

#include <QString>

// A plain e-mail address: only A-Z, a-z, digits, "-", ".", "_" and "@"; contains "@" and
// no ".."; something before the first "@"; after it at least four characters with a
// ".", and at least three characters after that first ".".
bool IsValidEmail(const QString& text);

// The address a homepage text opens: "http://" put in front unless it names its scheme.
QString HomepageUrl(const QString& text);
