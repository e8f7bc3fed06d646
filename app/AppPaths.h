#pragma once

#include <QString>

// The program directory holds Config.ini, Qr/, temp/, images/ and the embedded
// database. It is the executable's directory unless LUMORA_HOME (or --home of the
// tools) names another one.
namespace AppPaths {

QString programDir();
void setProgramDir(const QString& dir);   // an explicit choice wins over LUMORA_HOME
QString configFile();                     // Config.ini
QString reportDir();                      // Qr
QString tempDir();                        // temp
QString imagesDir();                      // images
// Another program of the suite (quillan, ostrel), looked up beside this executable.
QString siblingProgram(const QString& name);

}  // namespace AppPaths
