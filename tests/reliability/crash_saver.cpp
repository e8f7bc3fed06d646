// Saves contracts with their money lines for ever, as editors do, until it is killed:
// new contracts with 1-7 lines, changes that replace a contract's lines, and deletions of
// a contract with all its records. Every transaction also stores its sequence number in
// the row t_code(F_type 'crashseq'), and the number is printed once the commit returned.
//   crash_saver sqlite FILE SEED
//   crash_saver postgres DATABASE SEED     (server from LUMORA_TEST_PG)
// What a saved contract must look like (checked by the crash test): F_ZF1 its number of
// lines, F_ZF2 the length of its F_memo1, each line's F_OldCode "L" + its key.
#include "contracts/ContractStore.h"
#include "contracts/DetailStore.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "app/forms/FieldDef.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

namespace {

ContractStore::Fields contractFields(QRandomGenerator& rng, int lines, qint64 seq)
{
    ContractStore::Fields f;
    f.name = QStringLiteral("崩溃测试 %1").arg(seq);
    f.date = QStringLiteral("2026-03-01");
    f.editDate = f.date;
    f.beginDate = QStringLiteral("1900-08-14");
    f.endDate = f.beginDate;
    for (QString& d : f.rq) d = f.beginDate;
    f.totalPrice = rng.bounded(1, 1000000);
    // Long enough that a save spans several pages of the file.
    f.memo1 = QString(rng.bounded(0, 20000), QChar(u'合'));
    f.zf[0] = QString::number(lines);
    f.zf[1] = QString::number(f.memo1.size());
    return f;
}

void addLines(Database& db, QRandomGenerator& rng, int key, int lines)
{
    for (int i = 0; i < lines; ++i) {
        db.execute(FieldDefs::insertStatement(
            QStringLiteral("t_SKrec"), {{QStringLiteral("F_cltID"), key},
                                        {QStringLiteral("F_date"), QDate(2026, 3, 1).addDays(i).toString(Qt::ISODate)},
                                        {QStringLiteral("F_OldCode"), QStringLiteral("L%1").arg(key)},
                                        {QStringLiteral("F_YSprice"), rng.bounded(1, 100000)},
                                        {QStringLiteral("F_memo1"), QString(rng.bounded(0, 2000), QChar(u'款'))}}));
    }
}

void markSequence(Database& db, qint64 seq)
{
    db.execute(SqlBuilder(QStringLiteral("update t_code set F_name = ? where F_type = 'crashseq'"), QString::number(seq)));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    ConnectionParams p;
    if (qstrcmp(argv[1], "postgres") == 0) p = postgresServer();
    p.database = QString::fromLocal8Bit(argv[2]);
    QRandomGenerator rng(QByteArray(argv[3]).toUInt());
    try {
        auto db = Database::connect(p);
        qint64 seq = db->scalar(QStringLiteral("select F_name from t_code where F_type = 'crashseq'")).toLongLong();
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) {
            ++seq;
            const int op = rng.bounded(10);
            const QVariant picked =
                db->scalar(SqlBuilder(db->dialect().selectTop(1, QStringLiteral("F_ID from Contract where F_ID >= ? "
                                                                                 "order by F_ID")),
                                      rng.bounded(1, int(seq) + 1)));
            Transaction t(*db);
            if (op < 5 || picked.isNull()) {
                const int lines = rng.bounded(1, 8);
                const auto r = ContractStore::save(*db, contractFields(rng, lines, seq), 0, 0, false);
                addLines(*db, rng, r.key, lines);
            } else {
                const qint64 id = picked.toLongLong();
                const int key = db->scalar(SqlBuilder(QStringLiteral("select F_cltID from Contract where F_ID = ?"), id)).toInt();
                if (op < 8) {
                    const int lines = rng.bounded(1, 8);
                    ContractStore::save(*db, contractFields(rng, lines, seq), id, key, false);
                    db->execute(SqlBuilder(QStringLiteral("delete from t_SKrec where F_cltID = ?"), key));
                    addLines(*db, rng, key, lines);
                } else {
                    DetailStore::deleteContractCascade(*db, key, id);
                }
            }
            markSequence(*db, seq);
            t.commit();
            std::printf("%lld\n", static_cast<long long>(seq));
            std::fflush(stdout);
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
