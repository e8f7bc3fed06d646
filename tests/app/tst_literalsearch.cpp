// What is typed into a search box is searched for as typed: "%", "_", "[" and "\" are
// characters, never wildcards, in every list that searches text.
#include "contracts/ContractListQuery.h"
#include "contracts/ContractQuery.h"
#include "masterdata/ClientStore.h"
#include "records/RecordKind.h"
#include "tests/support/TestSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

namespace {

// Every value is stored as a contract's code, name and party A, as a client, and as a category
// path. Each pair is chosen so a character read as a wildcard would pull in an extra row: "50%"
// and "500", "a_b" and "axb", "[a]b" and "ab".
const QStringList kStored = {QStringLiteral("50%"), QStringLiteral("500"),  QStringLiteral("a_b"),
                             QStringLiteral("axb"), QStringLiteral("a\\b"), QStringLiteral("[a]b"),
                             QStringLiteral("ab")};

// Category paths start with two backslashes, the same root prefix as the tree codes.
QString path(const QString& name)
{
    return QStringLiteral("\\\\") + name;
}

// Runs the statement and collects the F_name column, looked up without regard to case because
// engines report column names differently. The sort makes the comparison independent of each
// statement's row order.
QStringList names(Database& db, const SqlBuilder& statement)
{
    QSqlQuery q = db.exec(statement);
    int column = -1;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(QLatin1String("F_name"), Qt::CaseInsensitive) == 0) column = i;
    QStringList out;
    while (q.next()) out << q.value(column).toString();
    out.sort();
    return out;
}

using Build = std::function<SqlBuilder(const QString&)>;
// Pairs a label, printed when a check fails, with a function that builds the search's statement
// from the typed text.
struct Search {
    const char* where;
    Build build;
};

// Every search that looks for the text anywhere in a field.
QList<Search> containsSearches()
{
    static const RecordKind records = [] {
        RecordKind k;
        // A kind over the contract table itself, so the stored names are its records.
        k.pane.table = QStringLiteral("Contract");
        k.alias = QStringLiteral("k");
        k.contractFields = {FieldDef(QStringLiteral("F_code"), QStringLiteral("合同编号"), 100)};
        k.fields = {FieldDef(QStringLiteral("F_name"), QStringLiteral("合同名称"), 100)};
        k.dateColumn = QStringLiteral("F_cltID");
        k.searchFields = {{QStringLiteral("合同名称"), QStringLiteral("c.F_name")}};
        return k;
    }();
    return {
        {"contract list", [](const QString& t) {
             ContractListQuery::Filter f;
             f.searchField = ContractListQuery::SearchField::Name;
             f.searchText = t;
             return ContractListQuery::listStatement(f);
         }},
        {"advanced query, name", [](const QString& t) {
             ContractQuery::Conditions c;
             c.name = t;
             return ContractQuery::advancedStatement(c);
         }},
        {"advanced query, party A", [](const QString& t) {
             ContractQuery::Conditions c;
             c.client1 = t;
             return ContractQuery::advancedStatement(c);
         }},
        {"contract picker, number", [](const QString& t) {
             ContractQuery::PickFilter f;
             f.code = t;
             return ContractQuery::pickListStatement(f);
         }},
        {"client archive, name", [](const QString& t) {
             return ClientStore::archiveList(ClientStore::SearchField::Name, t, {}, true);
         }},
        {"client picker, name", [](const QString& t) { return ClientStore::pickList({}, t, {}, {}); }},
        {"record manager", [](const QString& t) {
             RecordListFilter f;
             f.searchField = 0;
             f.searchText = t;
             return RecordListQuery::listStatement(records, f);
         }},
    };
}

// Every search that looks for numbers or names beginning with the text.
QList<Search> beginsWithSearches()
{
    // These searches match only values that start with the text, so "%" or "_" on its own must
    // find nothing.
    return {
        {"advanced query, number", [](const QString& t) {
             ContractQuery::Conditions c;
             c.code = t;
             return ContractQuery::advancedStatement(c);
         }},
        {"client archive, number", [](const QString& t) {
             return ClientStore::archiveList(ClientStore::SearchField::Code, t, {}, true);
         }},
        {"client picker, number", [](const QString& t) { return ClientStore::pickList(t, {}, {}, {}); }},
    };
}

// Every filter by a picked category: the category and what lies below it.
QList<Search> categorySearches()
{
    // Each filter gets the category's full path and must match that category and anything below
    // it.
    return {
        {"contract list, category", [](const QString& t) {
             ContractListQuery::Filter f;
             f.categoryPath = path(t);
             return ContractListQuery::listStatement(f);
         }},
        {"advanced query, category", [](const QString& t) {
             ContractQuery::Conditions c;
             c.category = path(t);
             c.categoryPicked = true;
             return ContractQuery::advancedStatement(c);
         }},
        {"client archive, category", [](const QString& t) {
             return ClientStore::archiveList(ClientStore::SearchField::None, {}, path(t), true);
         }},
    };
}

}  // namespace

class TestLiteralSearch : public QObject {
    Q_OBJECT
private slots:
    void typedTextIsFoundAsTyped_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("containing");
        QTest::addColumn<QStringList>("beginning");
        QTest::addColumn<QStringList>("inCategory");   // the category of that name and below
        for (const QString& e : testEngines()) {
            const auto row = [&](const char* name, const QString& text, const QStringList& containing,
                                 const QStringList& beginning, const QStringList& inCategory) {
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(name)))
                    << e << text << containing << beginning << inCategory;
            };
            row("percent in a number", QStringLiteral("50%"), {"50%"}, {"50%"}, {"50%"});
            // Only "50%" holds a percent sign. Nothing starts with "%", and no category is named
            // "%".
            row("percent alone", QStringLiteral("%"), {"50%"}, {}, {});
            row("underscore in a name", QStringLiteral("a_b"), {"a_b"}, {"a_b"}, {"a_b"});
            row("underscore alone", QStringLiteral("_"), {"a_b"}, {}, {});
            row("backslash", QStringLiteral("a\\b"), {"a\\b"}, {"a\\b"}, {"a\\b"});
            // "[a]b" is its own category, not "[a]" or below it, so the category filter finds
            // nothing.
            row("brackets", QStringLiteral("[a]"), {"[a]b"}, {"[a]b"}, {});
            // The category "a" takes in only "a\\b", whose path continues "a" then a backslash.
            // "ab" and "axb" are not below "a", because a separator must follow the name.
            row("plain letter", QStringLiteral("a"), {"[a]b", "a\\b", "a_b", "ab", "axb"}, {"a\\b", "a_b", "ab", "axb"},
                {"a\\b"});
        }
    }
    void typedTextIsFoundAsTyped()
    {
        QFETCH(QString, engine);
        QFETCH(QString, text);
        QFETCH(QStringList, containing);
        QFETCH(QStringList, beginning);
        QFETCH(QStringList, inCategory);
        TestSession s(engine);
        for (const QString& v : kStored) {
            // The index plus one gives each contract its own F_cltID.
            s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_client1, F_type) "
                                                     "values (?, ?, ?, ?, ?)"),
                                      static_cast<int>(kStored.indexOf(v)) + 1, v, v, v, path(v)));
            s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name, F_Type) values (?, ?, ?)"), v, v,
                                      path(v)));
        }
        for (const Search& search : containsSearches())
            QVERIFY2(names(s.db(), search.build(text)) == containing, search.where);
        for (const Search& search : beginsWithSearches())
            QVERIFY2(names(s.db(), search.build(text)) == beginning, search.where);
        for (const Search& search : categorySearches())
            QVERIFY2(names(s.db(), search.build(text)) == inCategory, search.where);
    }

    // A category's own branch, and no other, below a name that holds pattern characters.
    void categoryTakesInItsBranchOnly_data() { addEngineRows(); }
    void categoryTakesInItsBranchOnly()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // The second path lies below 工_程. The third would match if "_" were a wildcard. The fourth
        // shares the text without the separator.
        const QStringList types = {path(QStringLiteral("工_程")), path(QStringLiteral("工_程\\施工")),
                                   path(QStringLiteral("工x程\\施工")), path(QStringLiteral("工_程队"))};
        for (int i = 0; i < types.size(); ++i)
            s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_name, F_type) values (?, ?, ?)"), i + 1,
                                      types.at(i), types.at(i)));
        ContractListQuery::Filter f;
        f.categoryPath = path(QStringLiteral("工_程"));
        // Only 工_程 and its own child may come back.
        QCOMPARE(names(s.db(), ContractListQuery::listStatement(f)), (QStringList{types.at(0), types.at(1)}));
    }
};

QTEST_MAIN(TestLiteralSearch)
#include "tst_literalsearch.moc"
