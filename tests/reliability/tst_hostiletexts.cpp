// Texts that break programs which splice values into SQL or mangle them on the way:
// quotes, backslashes, pattern characters, control characters, CJK and other scripts,
// numbers and dates as text, SQL fragments, very long texts. Each goes through every
// store's save and search on every engine and must come back unchanged, be found by
// what was typed, and leave everything else as it was.
#include "tests/reliability/StoreCases.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/TextWidths.h"
#include "tests/support/TestSupport.h"

#include <QTest>

namespace {

QStringList hostileTexts()
{
    return {
        QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("O'Brien & Co"), QStringLiteral("\"双引号\""),
        QStringLiteral("`反引号`"), QStringLiteral("\\"), QStringLiteral("a\\b"), QStringLiteral("\\\\服务器\\共享\\"),
        QStringLiteral("%"), QStringLiteral("50%"), QStringLiteral("_"), QStringLiteral("a_b"), QStringLiteral("[abc]"),
        QStringLiteral("[^a]%"), QStringLiteral("制表\t符"), QStringLiteral("第一行\n第二行"), QStringLiteral("回车\r\n换行"),
        QStringLiteral("\x01\x02\x1f\x7f"), QStringLiteral("合同管理"), QStringLiteral("Lumora合同😀"),
        QStringLiteral("e\u0301 combining"), QStringLiteral("עברית العربية"), QStringLiteral("零\u200b宽"),
        // U+FEFF inside a text; at its very start the database drivers drop it as a byte-order mark.
        QStringLiteral("内\ufeff部"), QStringLiteral("  前后空格  "), QStringLiteral("   "), QStringLiteral("007"),
        QStringLiteral("1e5"), QStringLiteral("-0"), QStringLiteral("1900-08-14"), QStringLiteral("NULL"),
        QStringLiteral("'; drop table Contract; --"), QStringLiteral("' or '1'='1"), QStringLiteral("1; delete from t_code"),
        QStringLiteral("/* 注释 */ --"), QStringLiteral("'||(select F_PassWord from OperList)||'"),
        QStringLiteral("$$ dollar $$ $1 ? :name"), QStringLiteral("%s %d %n {0}"), QStringLiteral("<b>&amp;</b>"),
    };
}

// As long as the column holds (a long memo where it holds any length).
QString longText(int width)
{
    const QString piece = QStringLiteral("长'%_\\合同");
    QString text;
    while (text.size() < (width > 0 ? width : 20000)) text += piece;
    return text.left(width > 0 ? width : 20000);
}

}  // namespace

class TestHostileTexts : public QObject {
    Q_OBJECT
private slots:
    void textsComeBackUnchangedAndAreFound_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("store");
        for (const QString& engine : testEngines())
            for (int i = 0; i < storeCases().size(); ++i)
                QTest::addRow("%s, %s", qPrintable(engine), qPrintable(storeCases()[i].name)) << engine << i;
    }
    void textsComeBackUnchangedAndAreFound()
    {
        QFETCH(QString, engine);
        QFETCH(int, store);
        const StoreCase& c = storeCases()[store];
        TestSession session(engine);
        Database& db = session.db();
        const QString adminPassword = db.scalar(QStringLiteral("select F_PassWord from OperList where F_Name = 'admin'")).toString();
        QMap<QString, int> rowsBefore;
        for (const Schema::Table& t : Schema::tables())
            rowsBefore[t.name] = db.scalar(QStringLiteral("select count(*) from ") + t.name).toInt();

        QStringList texts = hostileTexts();
        texts << longText(TextWidths::of(c.table, c.column));
        QList<QVariant> rows;
        for (const QString& text : texts) {
            const QVariant row = c.save(db, text);
            rows << row;
            QCOMPARE(c.read(db, row), text);
            if (c.find) QVERIFY2(c.find(db, text, row), qPrintable(QStringLiteral("not found: [%1]").arg(text)));
        }
        // Saved later texts changed none of the earlier ones.
        for (int i = 0; i < texts.size(); ++i) QCOMPARE(c.read(db, rows[i]), texts[i]);

        // Nothing was run but what the store meant: every table is there, and only the
        // store's own tables (and the audit trail of its saves) gained rows.
        for (const Schema::Table& t : Schema::tables()) {
            QVERIFY2(db.tableExists(t.name), qPrintable(t.name));
            const int now = db.scalar(QStringLiteral("select count(*) from ") + t.name).toInt();
            if (now != rowsBefore[t.name])
                QVERIFY2(QStringList({c.table, QStringLiteral("Contract"), QStringLiteral("OperLimit"),
                                           QStringLiteral("t_AuditLog")}).contains(t.name) &&
                             now > rowsBefore[t.name],
                         qPrintable(QStringLiteral("%1: %2 rows, %3 before").arg(t.name).arg(now).arg(rowsBefore[t.name])));
        }
        QCOMPARE(db.scalar(QStringLiteral("select F_PassWord from OperList where F_Name = 'admin'")).toString(), adminPassword);
    }
};

QTEST_MAIN(TestHostileTexts)
#include "tst_hostiletexts.moc"
