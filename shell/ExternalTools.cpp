/*
 * Names the candidate calculator and text-editor programs, each by executable name. It finds the
 * first one installed on the search path.
 */
#include "shell/ExternalTools.h"

#include <QStandardPaths>

namespace ExternalTools {

QStringList calculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QStringList textEditors()
{
    return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
            QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("pluma"),
            QStringLiteral("xed"), QStringLiteral("featherpad"), QStringLiteral("leafpad")};
}

// The order of the names is the preference: an earlier name wins even when later ones are
// installed too.
QString findFirst(const QStringList& names)
{
    for (const QString& name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

}  // namespace ExternalTools
