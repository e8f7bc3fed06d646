/*
 * Declares every table as data and derives each engine's DDL from it. makeTables builds the column
 * and index lists, tables() keeps them in a static vector, and lookups by table or column name
 * ignore case. columnType maps each ColType to an engine's type text, and tableStatements and
 * indexStatement turn one Table into create statements. install runs those statements on an empty
 * Database, while upgrade and addMissingIndexes bring an existing one forward.
 */
#include "platform/db/Schema.h"

#include "platform/db/Database.h"

namespace Schema {
namespace {

using C = Column;
// Short aliases keep the column lists below readable; each stands for one ColType value.
constexpr auto Id = ColType::Id;
constexpr auto Int = ColType::Int;
constexpr auto Float = ColType::Float;
constexpr auto Bit = ColType::Bit;
constexpr auto Date = ColType::Date;
constexpr auto Moment = ColType::Moment;
constexpr auto Text = ColType::Text;
constexpr auto Memo = ColType::Memo;
constexpr auto Blob = ColType::Blob;

// The per-table index on the client key: byClt("contract") gives "ix_contract_cltid" over F_cltID.
Index byClt(const QString& table) { return {QStringLiteral("ix_%1_cltid").arg(table), QStringLiteral("F_cltID")}; }

// Each entry is a table name, its columns in create order and its indexes; a table given {} has no
// index.
std::vector<Table> makeTables()
{
    std::vector<Table> t;

    std::vector<Column> contract = {
        C{"F_ID", Id}, C{"F_cltID", Int}, C{"F_code", Text, 50}, C{"F_name", Text, 255},
        C{"F_type", Text, 255}, C{"F_empName", Text, 50}, C{"F_date", Date}, C{"F_totalPrice", Float},
        C{"F_priceUnit", Text, 50}, C{"F_beginDate", Date}, C{"F_endDate", Date}, C{"F_status", Text, 50},
        C{"F_memo1", Memo}, C{"F_memo2", Memo}, C{"F_filePath", Text, 255}, C{"F_GDflag", Bit},
        C{"F_GDpath", Text, 255}, C{"F_editDate", Moment}, C{"F_OperName", Text, 50},
        C{"F_client1", Text, 255}, C{"F_client2", Text, 255}, C{"F_FZR1", Text, 50}, C{"F_FZR2", Text, 50},
        C{"F_SFflag", Int}, C{"F_dept", Text, 50},
    };
    // Columns are appended in this order and created in it: F_ZF1..F_ZF5, F_SZ1..F_SZ3,
    // F_RQ1..F_RQ3, then F_SZ4, F_SZ5, F_RQ4, F_RQ5 and F_SHemp.
    for (int i = 1; i <= 5; ++i) contract.push_back(C{QStringLiteral("F_ZF%1").arg(i), Text, 50});
    for (int i = 1; i <= 3; ++i) contract.push_back(C{QStringLiteral("F_SZ%1").arg(i), Float});
    for (int i = 1; i <= 3; ++i) contract.push_back(C{QStringLiteral("F_RQ%1").arg(i), Date});
    contract.insert(contract.end(), {C{"F_SZ4", Float}, C{"F_SZ5", Float}, C{"F_RQ4", Date}, C{"F_RQ5", Date},
                                     C{"F_SHemp", Text, 50}});
    // The unique index is partial: its where clause leaves out rows whose code is blank or null,
    // so many contracts may have an empty F_code while a nonblank one may occur only once.
    // addMissingIndexes never adds it to an existing database.
    t.push_back({"Contract", contract,
                 {byClt("contract"), {"ix_contract_code", "F_code"}, {"ix_contract_date", "F_date"},
                  // The reminder centre reads contracts ending in the next days.
                  {"ix_contract_enddate", "F_endDate"},
                  // The category tree's counts read this index alone, not the contracts.
                  {"ix_contract_type", "F_type,F_GDflag,F_SFflag"},
                  // Two workstations must never store the same contract number.
                  {"ux_contract_code", "F_code", true, "F_code <> ''"}}});

    t.push_back({"t_SKrec",
                 {C{"F_ID", Id}, C{"F_cltID", Int}, C{"F_date", Date}, C{"F_OldCode", Text, 50},
                  C{"F_YSprice", Float}, C{"F_YSdate", Date}, C{"F_SKprice", Float}, C{"F_SKdate", Date},
                  C{"F_KPprice", Float}, C{"F_memo1", Memo}, C{"F_operName", Text, 50}},
                 // The reminder centre reads the lines falling due in the next days.
                 {byClt("t_skrec"), {"ix_t_skrec_ysdate", "F_YSdate"}}});
    t.push_back({"t_ZXrec",
                 {C{"F_ID", Id}, C{"F_cltID", Int}, C{"F_date", Date}, C{"F_ZXdate", Date}, C{"F_ZXmem", Memo},
                  C{"F_GZL", Text, 255}, C{"F_JD", Text, 255}, C{"F_YWemp", Text, 50}, C{"F_empName", Text, 50},
                  C{"F_editDate", Moment}, C{"F_Memo1", Memo}},
                 {byClt("t_zxrec")}});
    t.push_back({"t_TXrec",
                 {C{"F_ID", Id}, C{"F_cltID", Int}, C{"F_awokeDate", Date}, C{"F_awokeTime", Text, 50},
                  C{"F_caption", Text, 255}, C{"F_memo1", Memo}, C{"F_editDate", Text, 50},
                  C{"F_operName", Text, 50}},
                 {byClt("t_txrec"), {"ix_t_txrec_awokedate", "F_awokeDate"}}});
    t.push_back({"t_BGrec",
                 {C{"F_ID", Id}, C{"F_cltID", Int}, C{"F_HTcode", Text, 50},
                  // The contract's name is copied here: as wide as Contract.F_name, so that every
                  // contract can have change records.
                  C{"F_HTname", Text, 255},
                  C{"F_BGitem", Text, 50}, C{"F_BGbegin", Text, 50}, C{"F_BGend", Text, 50}, C{"F_BGreason", Memo},
                  C{"F_STemp", Text, 50}, C{"F_STdate", Date}, C{"F_PZemp", Text, 50}, C{"F_PZdate", Date},
                  C{"F_BGdate", Date}, C{"F_operName", Text, 50}, C{"F_editDate", Moment}, C{"F_memo1", Memo}},
                 {byClt("t_bgrec")}});
    t.push_back({"t_TPrec",
                 {C{"F_ID", Id}, C{"F_cltID", Int}, C{"F_FileName", Text, 50}, C{"F_FileExt", Text, 50},
                  C{"F_imagePath", Text, 255}, C{"F_HTimage", Blob}},
                 {byClt("t_tprec")}});
    t.push_back({"t_FJrec",
                 {C{"F_ID", Id}, C{"F_cltID", Int}, C{"F_fileName", Text, 50}, C{"F_filePos", Text, 255},
                  C{"F_fileExt", Text, 50}, C{"F_fileOLE", Blob}, C{"F_memo1", Memo}, C{"F_empName", Text, 50},
                  C{"F_editDate", Moment}},
                 {byClt("t_fjrec")}});
    // F_EmpName is not written by the archive editor but the client picker shows it.
    t.push_back({"Client",
                 {C{"F_ID", Id}, C{"F_Code", Text, 50}, C{"F_Name", Text, 255}, C{"F_Type", Text, 255},
                  C{"F_LinkMan", Text, 50}, C{"F_Phone", Text, 50}, C{"F_handPhone", Text, 50}, C{"F_fax", Text, 50},
                  C{"F_Address", Text, 255}, C{"F_Postcode", Text, 50}, C{"F_Mem", Memo}, C{"F_useFlag", Bit},
                  C{"F_bank", Text, 255}, C{"F_account", Text, 100}, C{"F_ratecode", Text, 100},
                  C{"F_homepage", Text, 255}, C{"F_Email", Text, 255}, C{"F_Enrol", Text, 50},
                  C{"F_EmpName", Text, 50}},
                 {{"ix_client_code", "F_Code"}, {"ix_client_name", "F_Name"}}});
    t.push_back({"t_code", {C{"F_ID", Id}, C{"F_type", Text, 50}, C{"F_name", Text, 255}},
                 {{"ix_t_code_type", "F_type"}}});
    t.push_back({"t_treecode",
                 {C{"F_code", Text, 50}, C{"F_name", Text, 255}, C{"F_likecode", Text, 1000}, C{"F_flag", Text, 50}},
                 {{"ix_t_treecode_flag_code", "F_flag,F_code"}}});
    t.push_back({"OperList",
                 {C{"F_ID", Id}, C{"F_Name", Text, 50}, C{"F_PassWord", Text, 255}, C{"F_Mem", Memo},
                  C{"F_Flag", Bit}, C{"F_shFlag", Bit}, C{"F_xtFlag", Int}, C{"F_dept", Text, 1000}},
                 {{"ix_operlist_name", "F_Name"}}});
    t.push_back({"Limits", {C{"F_name", Text, 100}, C{"F_code", Text, 50}, C{"F_flag", Int}},
                 {{"ix_limits_name", "F_name"}}});
    t.push_back({"OperLimit", {C{"F_ID", Id}, C{"F_OperName", Text, 50}, C{"F_lmtName", Text, 100}},
                 {{"ix_operlimit_oper", "F_OperName"}}});
    t.push_back({"LogRec",
                 {C{"F_EmpName", Text, 50}, C{"F_OperType", Text, 255}, C{"F_OperDate", Text, 50},
                  C{"F_OperTime", Text, 50}},
                 {}});
    t.push_back({"SysInfo",
                 {C{"F_ID", Id}, C{"F_Code", Text, 50}, C{"F_Name", Text, 255}, C{"F_Manager", Text, 50},
                  C{"F_Phone", Text, 50}, C{"F_HandPhone", Text, 50}, C{"F_Email", Text, 255},
                  C{"F_Homepage", Text, 255}, C{"F_Enroler", Text, 50}, C{"F_Mem", Text, 255},
                  C{"F_BakPath", Text, 255}},
                 {}});
    // KeyValue's F_ID is a plain Int, not Id: the engine assigns no value and declares no primary
    // key, so the caller supplies it.
    t.push_back({"KeyValue", {C{"F_ID", Int}, C{"F_Value", Text, 255}}, {}});
    t.push_back({"cfg_Grid",
                 {C{"F_name", Text, 50}, C{"F_fieldname", Text, 50}, C{"F_Caption", Text, 100}, C{"F_Width", Int},
                  C{"F_Visible", Bit}, C{"F_ReadOnly", Bit}, C{"F_Order", Int}, C{"F_Alignment", Int},
                  C{"F_DisplayFormat", Text, 50}, C{"F_FooterValue", Text, 100}, C{"F_FooterType", Int}},
                 {{"ix_cfg_grid_name", "F_name"}}});
    t.push_back({"cfg_import",
                 {C{"F_tablename", Text, 50}, C{"S_Field", Text, 50}, C{"F_FieldName", Text, 100},
                  C{"F_Field", Text, 100}, C{"F_iFlag", Int}},
                 {}});
    t.push_back({"tempSKrec",
                 {C{"F_HTcode", Text, 50}, C{"F_HTname", Text, 255}, C{"F_EmpName", Text, 50}, C{"F_dept", Text, 50},
                  C{"F_client1", Text, 255}, C{"F_client2", Text, 255}, C{"F_totalPrice", Float},
                  C{"F_SKprice", Float}, C{"F_wSKprice", Float}, C{"F_KPprice", Float}, C{"F_wKPprice", Float},
                  C{"F_priceUnit", Text, 50}, C{"F_flag", Bit}, C{"F_OperFlag", Int}},
                 {}});
    t.push_back({"GCitem", {C{"F_ID", Id}, C{"F_name", Text, 255}, C{"F_type", Text, 255}}, {}});
    t.push_back({"t_GCdetail",
                 {C{"F_ID", Id}, C{"F_itemID", Int}, C{"F_name", Text, 255}, C{"F_memo1", Memo}},
                 {}});
    // Who changed what and when; written with each change, never cleared with the data.
    t.push_back({"t_AuditLog",
                 {C{"F_ID", Id}, C{"F_time", Moment}, C{"F_operName", Text, 50}, C{"F_station", Text, 100},
                  C{"F_table", Text, 50}, C{"F_key", Int}, C{"F_cltID", Int}, C{"F_action", Text, 10},
                  C{"F_field", Text, 50}, C{"F_oldValue", Memo}, C{"F_newValue", Memo}},
                 {{"ix_t_auditlog_time", "F_time"}, {"ix_t_auditlog_row", "F_table,F_key"}}});
    // The vector's order is the creation order used by createStatements.
    return t;
}

}  // namespace

// Linear search that ignores case, so "f_code" finds F_code; it returns nullptr when no column
// matches.
const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const std::vector<Table>& tables()
{
    // Built on the first call. Later calls return the same vector, so the Table and Column
    // pointers handed out by table() and column() stay valid from then on.
    static const std::vector<Table> all = makeTables();
    return all;
}

// Returns the first table whose name matches without regard to case, or nullptr.
const Table* table(const QString& name)
{
    for (const Table& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Every ColType has an entry for each engine; an engine value outside the three cases falls
// through to empty text.
QString columnType(DbEngine engine, const Column& c)
{
    switch (engine) {
    case DbEngine::Sqlite:
        switch (c.type) {
        // AUTOINCREMENT keeps SQLite from reusing the key of a deleted last row.
        case Id: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        case Int: case Bit: return QStringLiteral("INTEGER");
        case Float: return QStringLiteral("REAL");
        // Declared DATE/DATETIME: the text "yyyy-MM-dd" keeps its form (it is no number)
        // and readers can tell date columns from other text.
        case Date: return QStringLiteral("DATE");
        case Moment: return QStringLiteral("DATETIME");
        // The width is kept as on the servers: a text too long is refused, never stored whole.
        case Text: return QStringLiteral("TEXT COLLATE NOCASE CHECK (length(%1) <= %2)").arg(c.name).arg(c.size);
        case Memo: return QStringLiteral("TEXT COLLATE NOCASE");
        case Blob: return QStringLiteral("BLOB");
        }
        break;
    case DbEngine::Postgres:
        switch (c.type) {
        case Id: return QStringLiteral("integer generated by default as identity primary key");
        case Int: return QStringLiteral("integer");
        // On Postgres a Bit is a smallint, holding 0 and 1 as numbers.
        case Bit: return QStringLiteral("smallint");
        case Float: return QStringLiteral("double precision");
        case Date: return QStringLiteral("date");
        // timestamp(0) keeps whole seconds, matching the "yyyy-MM-dd hh:mm:ss" text that
        // SqlBuilder binds.
        case Moment: return QStringLiteral("timestamp(0) without time zone");
        // citext columns need the extension that createStatements creates first; char_length
        // counts characters, not bytes.
        case Text: return QStringLiteral("citext check (char_length(%1) <= %2)").arg(c.name).arg(c.size);
        case Memo: return QStringLiteral("citext");
        case Blob: return QStringLiteral("bytea");
        }
        break;
    case DbEngine::SqlServer:
        switch (c.type) {
        case Id: return QStringLiteral("int identity(1,1) primary key");
        case Int: return QStringLiteral("int");
        case Bit: return QStringLiteral("bit");
        case Float: return QStringLiteral("float");
        case Date: return QStringLiteral("date");
        case Moment: return QStringLiteral("datetime");
        // On SQL Server the nvarchar width itself limits the text, so no check clause is added.
        case Text: return QStringLiteral("nvarchar(%1)").arg(c.size);
        case Memo: return QStringLiteral("nvarchar(max)");
        case Blob: return QStringLiteral("varbinary(max)");
        }
        break;
    }
    return {};
}

QStringList tableStatements(DbEngine engine, const Table& t)
{
    QStringList out;
    QStringList cols;
    // Columns are joined in declaration order, each as name and engine type, e.g. "F_ID INTEGER
    // PRIMARY KEY AUTOINCREMENT, F_cltID INTEGER, ..." on SQLite.
    for (const Column& c : t.columns) cols << c.name + QLatin1Char(' ') + columnType(engine, c);
    out << QStringLiteral("create table %1 (%2)").arg(t.name, cols.join(QStringLiteral(", ")));
    // The table statement comes first because each index statement needs the table to exist.
    for (const Index& ix : t.indexes) out << indexStatement(t, ix);
    return out;
}

QString indexStatement(const Table& t, const Index& ix)
{
    // With ix.unique set the text reads "create unique index ..."; the columns string goes in as
    // written, e.g. "F_type,F_GDflag,F_SFflag".
    QString sql = QStringLiteral("create %1index %2 on %3 (%4)")
                      .arg(ix.unique ? QStringLiteral("unique ") : QString(), ix.name, t.name, ix.columns);
    // A where text makes the index partial: ux_contract_code ends in " where F_code <> ''".
    if (!ix.where.isEmpty()) sql += QStringLiteral(" where ") + ix.where;
    return sql;
}

QStringList createStatements(DbEngine engine)
{
    QStringList out;
    // The citext extension must exist before any table that uses the type, and "if not exists"
    // keeps a second run from failing.
    if (engine == DbEngine::Postgres) out << QStringLiteral("create extension if not exists citext");
    // Tables follow the order of makeTables, each followed by its own indexes.
    for (const Table& t : tables()) out << tableStatements(engine, t);
    return out;
}

const QStringList& laterTables()
{
    static const QStringList names = {QStringLiteral("t_AuditLog")};
    return names;
}

QStringList upgrade(Database& db)
{
    QStringList added;
    for (const QString& name : laterTables()) {
        // A table already present is skipped, so running at every start does nothing once all
        // later tables exist.
        if (db.tableExists(name)) continue;
        Transaction tx(db);
        // table(name) is dereferenced without a check, so every name in laterTables must be
        // declared in tables().
        for (const QString& sql : tableStatements(db.engine(), *table(name))) db.execute(sql);
        // Each table is committed before the next one is begun.
        tx.commit();
        added << name;
    }
    return added;
}

QStringList addMissingIndexes(Database& db)
{
    QStringList added;
    // Index names are read once, before the loop, so indexes created here are not added to this
    // list.
    const QStringList present = db.indexNames();
    for (const Table& t : tables()) {
        for (const Index& ix : t.indexes) {
            // Skips unique indexes, indexes whose lowered name is already listed, and tables not
            // yet created, such as a later table before upgrade() has run.
            if (ix.unique || present.contains(ix.name.toLower()) || !db.tableExists(t.name)) continue;
            db.execute(indexStatement(t, ix));
            added << ix.name;
        }
    }
    return added;
}

void install(Database& db)
{
    // One transaction spans every create statement, in createStatements order.
    Transaction tx(db);
    for (const QString& sql : createStatements(db.engine())) db.execute(sql);
    tx.commit();
}

}  // namespace Schema
