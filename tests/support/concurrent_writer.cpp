// Adds contracts to a SQLite file, each in its own write transaction; used to check
// that two workstations' programs writing at once both succeed.
//   concurrent_writer FILE FIRST_CLTID COUNT
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    ConnectionParams p;
    p.engine = DbEngine::Sqlite;
    p.database = QString::fromLocal8Bit(argv[1]);
    const int first = QByteArray(argv[2]).toInt();
    const int count = QByteArray(argv[3]).toInt();
    try {
        auto db = Database::connect(p);
        for (int i = 0; i < count; ++i) {
            Transaction tx(*db);
            const int next = db->scalar(QStringLiteral("select coalesce(max(F_cltID),0) from Contract")).toInt();
            db->execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name) values (?, ?, ?)"),
                                   std::max(next + 1, first + i), QStringLiteral("W-%1").arg(first + i), "并发"));
            tx.commit();
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
