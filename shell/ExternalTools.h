#pragma once

#include <QString>
#include <QStringList>

// The desktop calculator and text editor that the 工具 menu starts: the first program of
// each list found on the search path (PATH).
namespace ExternalTools {

QStringList calculators();
QStringList textEditors();
// The full path of the first program of names that is installed; empty when none is.
QString findFirst(const QStringList& names);

}  // namespace ExternalTools
