// Prints what is wrong with an embedded database file, as a number of
// EmbeddedFile::Problem; the permission tests run it as an unprivileged user.
//   embedded_probe FILE
#include "platform/db/EmbeddedFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    std::printf("%d\n", int(EmbeddedFile::diagnose(QString::fromLocal8Bit(argv[1])).problem));
    return 0;
}
