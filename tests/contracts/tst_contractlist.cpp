// The contract list statement and the value list statement on a small register, on
// every configured engine: each filter, their combination, scopes, and typed values
// that carry quotes.
#include "app/PubUnit.h"
#include "contracts/ContractListQuery.h"
#include "tests/support/TestSupport.h"

#include <QSqlQuery>
#include <QTest>
#include <map>
#include <memory>
#include <optional>

using namespace ContractListQuery;

// Registers Filter with Qt's meta-type system, which addColumn<Filter> and QFETCH(Filter, ...)
// need before a Filter can be a column of test data.
Q_DECLARE_METATYPE(ContractListQuery::Filter)

namespace {

// One contract of the register: sf goes to F_SFflag (rows with -1 are the ones the payable filter
// lists) and gd to F_GDflag (1 is archived, so A05 is absent from every list that leaves archived
// rows out); empty texts are inserted as empty strings.
struct Row {
    const char *code, *name, *type, *emp, *dept, *date;
    int sf, gd;
    const char *status, *client1, *client2, *memo1, *memo2;
};

// Contracts in date order; the comment says what keeps each out of the combined filter.
const Row kRegister[] = {
    {"A01", "买卖合同甲", "\\\\工程", "op1", "销售部", "2024-01-01", 1, 0, "未执行", "甲公司", "", "", ""},
    {"A02", "采购买入", "\\\\工程\\施工", "op2", "采购部", "2024-01-02", 1, 0, "未执行", "", "", "", ""},
    {"A03", "买方协议", "\\\\工程队", "op1", "销售部", "2024-01-03", 1, 0, "未执行", "", "", "", ""},   // namesake
    {"A04", "买卖合同乙", "\\\\工程", "op1", "销售部", "2024-01-04", -1, 0, "未执行", "", "", "", ""},   // payable
    {"A05", "买卖合同丙", "\\\\工程", "op2", "销售部", "2024-01-05", 1, 1, "未执行", "", "", "", ""},    // archived
    {"A06", "买卖合同丁", "\\\\工程", "op2", "销售部", "2024-01-06", 1, 0, "执行中", "", "", "", "付款异常"},  // status
    {"A07", "服务合同", "\\\\工程", "OP1", "销售部", "2024-01-07", 1, 0, "未执行", "", "", "", ""},      // name
    {"A08", "O'Brien supply", "\\\\O'Neil类", "op3", "R&D'部", "2024-01-08", -1, 0, "已完成", "O'Brien Ltd", "", "it's due",
     ""},
    {"A10", "ABC Trading", "\\\\服务", "op3", "销售部", "2024-01-10", 1, 0, "未执行", "", "abc corp", "", ""},
};

// One installed database per engine with the register above, kept until the suite ends.
std::map<QString, std::unique_ptr<TestDatabase>> registers;

// Builds the register for an engine on first use and hands back the same database on every later
// call, so the rows are inserted once per engine and every data row of that engine reads them.
Database& registerDb(const QString& engine)
{
    // operator[] puts an empty pointer in the map the first time an engine is named, so a null
    // slot means this engine has not been seeded yet.
    auto& slot = registers[engine];
    if (!slot) {
        slot = std::make_unique<TestDatabase>(engine);
        Database& db = slot->db();
        // Rows go in array order, which is also ascending date order, so a list ordered by F_date
        // comes out in the same order as the codes in the expectations.
        for (const Row& r : kRegister)
            db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_type, F_empName, F_dept, "
                                                 "F_date, F_SFflag, F_GDflag, F_status, F_client1, F_client2, F_memo1, "
                                                 "F_memo2) values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  r.code, r.name, r.type, r.emp, r.dept, r.date, r.sf, r.gd, r.status, r.client1,
                                  r.client2, r.memo1, r.memo2));
        // A contract with nothing but its number still shows without filters.
        db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_date) values (2, ?, ?)"), "A09",
                              "2024-01-09"));
    }
    // The reference stays valid until cleanupTestCase clears the map.
    return slot->db();
}

// Keeps the rows in the order the engine returns them, so QCOMPARE against a list checks the order
// as well as the membership.
QStringList listedCodes(Database& db, const SqlBuilder& statement)
{
    QStringList out;
    QSqlQuery q = db.exec(statement);
    while (q.next()) out << q.value(QStringLiteral("F_code")).toString();
    return out;
}

// Builds a Filter whose only settings are the search field and text; every other member keeps its
// default.
Filter search(SearchField field, const QString& text)
{
    Filter f;
    f.searchField = field;
    f.searchText = text;
    return f;
}

// Sets the global operator name, data scope and department list for one test row; the destructor
// sets them back to admin, scope 0 and an empty list. The object must stay alive while the
// statement is built and run.
struct Operator {
    Operator(const QString& name, int scope, const QString& depts)
    {
        OperName = name;
        DataScope = scope;
        DeptList = depts;
    }
    ~Operator()
    {
        OperName = QStringLiteral("admin");
        DataScope = 0;
        DeptList.clear();
    }
};

}  // namespace

class TestContractList : public QObject {
    Q_OBJECT
private slots:
    // Destroys every per-engine database once all rows of every test have run.
    void cleanupTestCase() { registers.clear(); }

    void filtersListExactlyTheirContracts_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<QString>("depts");
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QStringList>("codes");

        // Every row except A05, the only one with gd set to 1; A09 is included even though all its
        // other fields are empty.
        const QStringList unarchived{"A01", "A02", "A03", "A04", "A06", "A07", "A08", "A09", "A10"};
        // Trace of the combined filter. The name filter 买 keeps A01 to A06. The category filter
        // drops A03, whose \\工程队 only begins like \\工程. Receivable drops A04 (sf -1). Not archived
        // drops A05. Status 未执行 drops A06. What is left is A01 and A02.
        Filter combined = search(SearchField::Name, QStringLiteral("买"));
        combined.categoryPath = QStringLiteral("\\\\工程");
        combined.direction = Direction::Receivable;
        combined.valueKind = ValueKind::Status;
        combined.value = QStringLiteral("未执行");
        // Sets no condition but lets archived rows through, so under scope 1 the operator's own
        // rows are the only limit: op1 matches A01, A03 and A04, and A07's OP1 matches as well.
        Filter own;
        own.includeArchived = true;
        // Includes archived rows, so A05 appears. A02's \\工程\施工 is below the path and is counted;
        // A03's \\工程队 is only a namesake and is not.
        Filter category;
        category.categoryPath = QStringLiteral("\\\\工程");
        category.includeArchived = true;
        Filter payable;
        payable.direction = Direction::Payable;
        Filter quotedCategory;
        quotedCategory.categoryPath = QStringLiteral("\\\\O'Neil类");
        Filter quotedValue;
        quotedValue.valueKind = ValueKind::Department;
        quotedValue.value = QStringLiteral("R&D'部");
        Filter salesperson;
        salesperson.valueKind = ValueKind::Salesperson;
        salesperson.value = QStringLiteral("op2");
        salesperson.includeArchived = true;

        for (const QString& e : testEngines()) {
            auto row = [&e](const char* name) -> QTestData& { return QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(name))); };
            row("name, category, receivable, not archived, status") << e << 0 << "admin" << "" << combined
                                                                    << QStringList{"A01", "A02"};
            row("scope 1 sees its own, in any letter case") << e << 1 << "op1" << "" << own
                                                            << QStringList{"A01", "A03", "A04", "A07"};
            // The department list is written as quoted SQL literals with the inner quote doubled;
            // A02 is in 采购部 and A08 is in R&D'部.
            row("scope 2 departments, one with a quote") << e << 2 << "x" << "'R&D''部','采购部'" << Filter()
                                                         << QStringList{"A02", "A08"};
            // With scope 2 and an empty department list nothing is listed, even with archived rows
            // allowed.
            row("scope 2 without departments sees nothing") << e << 2 << "x" << "" << own << QStringList{};
            row("no filter: archived left out") << e << 0 << "admin" << "" << Filter() << unarchived;
            row("a field with an empty text is no search") << e << 0 << "admin" << "" << search(SearchField::Name, "  ")
                                                           << unarchived;
            row("category takes its descendants, not its namesakes")
                << e << 0 << "admin" << "" << category << QStringList{"A01", "A02", "A04", "A05", "A06", "A07"};
            row("payable") << e << 0 << "admin" << "" << payable << QStringList{"A04", "A08"};
            // The lower-case "a1" finds A10, so letter case is ignored; A01 does not contain "A1".
            row("code") << e << 0 << "admin" << "" << search(SearchField::Code, "a1") << QStringList{"A10"};
            row("first party with a quote") << e << 0 << "admin" << "" << search(SearchField::Client1, "O'Brien ")
                                            << QStringList{"A08"};
            // Upper-case ABC finds the lower-case "abc corp" in the second party.
            row("second party in other letter case") << e << 0 << "admin" << "" << search(SearchField::Client2, "ABC")
                                                     << QStringList{"A10"};
            row("main content with a quote") << e << 0 << "admin" << "" << search(SearchField::Memo1, "it's")
                                             << QStringList{"A08"};
            row("exception text") << e << 0 << "admin" << "" << search(SearchField::Memo2, "异常") << QStringList{"A06"};
            row("category path with a quote") << e << 0 << "admin" << "" << quotedCategory << QStringList{"A08"};
            row("department value with a quote") << e << 0 << "admin" << "" << quotedValue << QStringList{"A08"};
            // Lists exactly the op2 rows. A05 is among them because this filter includes archived
            // rows.
            row("salesperson value") << e << 0 << "admin" << "" << salesperson << QStringList{"A02", "A05", "A06"};
        }
    }
    void filtersListExactlyTheirContracts()
    {
        QFETCH(QString, engine);
        QFETCH(int, scope);
        QFETCH(QString, oper);
        QFETCH(QString, depts);
        QFETCH(Filter, filter);
        QFETCH(QStringList, codes);
        Database& db = registerDb(engine);
        // Declared before listStatement is called, so the scope and department globals are set
        // both when the statement is built and when it runs.
        Operator op(oper, scope, depts);
        QCOMPARE(listedCodes(db, listStatement(filter)), codes);
    }

    // Each text below carries a quote. If any of them were pasted into the SQL it would show up in
    // sql(), so the checks prove all three travel as bound values.
    void typedValuesNeverBecomeStatementText()
    {
        Filter f = search(SearchField::Name, QStringLiteral("x' or '1'='1"));
        f.categoryPath = QStringLiteral("\\\\a'b");
        f.value = QStringLiteral("v'w");
        const SqlBuilder q = listStatement(f);
        QVERIFY(!q.sql().contains(QStringLiteral("1'='1")));
        QVERIFY(!q.sql().contains(QStringLiteral("a'b")));
        QVERIFY(!q.sql().contains(QStringLiteral("v'w")));
        // The list statement always ends with this ordering, which is why the filter rows can
        // compare their results in date order.
        QVERIFY(q.sql().endsWith(QStringLiteral(" order by F_date")));
        // The category path is bound twice, once for the path itself and once for the paths below
        // it, which makes four values in all.
        QCOMPARE(q.values().size(), 4);   // search, category itself and below it, value
    }

    // kind is the ValueKind index: 0 status, 1 salesperson, 2 department, matching the positions
    // in valueKindCaptions.
    void valueListsInListOrder_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("values");
        for (const QString& e : testEngines()) {
            // The five statuses come back in this fixed order; none of them comes from the dept or
            // empName rows this test inserts.
            QTest::newRow(qPrintable(e + " status")) << e << 0 << 0 << QStringList{"未执行", "执行中", "已完成", "已终止", "暂停"};
            // Departments come back in insertion order, and the empty name inserted here is left
            // out.
            QTest::newRow(qPrintable(e + " departments")) << e << 0 << 2 << QStringList{"销售部", "采购部", "工程部", "O'Brien部"};
            // Under scope 2 only the listed departments remain, still in insertion order: 采购部
            // comes before O'Brien部 even though the operator's list names them the other way
            // round.
            QTest::newRow(qPrintable(e + " departments of a scope-2 operator")) << e << 2 << 2
                                                                               << QStringList{"采购部", "O'Brien部"};
            QTest::newRow(qPrintable(e + " salespersons are not limited by scope"))
                << e << 2 << 1 << QStringList{"张伟", "王芳"};
        }
    }
    void valueListsInListOrder()
    {
        QFETCH(QString, engine);
        QFETCH(int, scope);
        QFETCH(int, kind);
        QFETCH(QStringList, values);
        // Each data row uses a fresh database rather than the shared register, because the t_code
        // rows are rewritten here.
        TestDatabase t(engine);
        Database& db = t.db();
        // Removes the existing code rows first, so the lists contain only the values inserted
        // below.
        db.execute(QStringLiteral("delete from t_code where F_type in ('dept', 'empname')"));
        for (const char* d : {"销售部", "采购部", "", "工程部", "O'Brien部"})
            db.execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values ('dept', ?)"), d));
        for (const char* d : {"张伟", "王芳"})
            db.execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values ('empName', ?)"), d));
        // The operator's department list holds O'Brien部 with its quote doubled. The scope-2
        // department row shows that this still matches the stored O'Brien部.
        Operator op(QStringLiteral("x"), scope, QStringLiteral("'O''Brien部','采购部'"));
        QStringList got;
        QSqlQuery q = db.exec(valueListStatement(static_cast<ValueKind>(kind)));
        while (q.next()) got << q.value(0).toString();
        QCOMPARE(got, values);
        // The title of each kind must be the caption at the same index, which ties the enum order
        // to the caption list.
        QCOMPARE(valueKindTitle(static_cast<ValueKind>(kind)), valueKindCaptions().at(kind));
    }
};

// Builds a main that runs without a GUI application, since this suite creates no widgets.
QTEST_GUILESS_MAIN(TestContractList)
#include "tst_contractlist.moc"
