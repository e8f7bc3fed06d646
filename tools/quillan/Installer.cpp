/*
 * Creates, drops and fills the program database for SQLite, PostgreSQL and SQL Server. For server
 * engines it opens a second connection to the server's maintenance database, counts matching names
 * in the catalog there and runs create and drop statements with the quoted name. For SQLite it
 * works on the file and its companion files on disk. installSchemaAndRows runs every schema create
 * statement, then loads each shipped table from a tab-separated resource, all inside one
 * Transaction that is committed only after the last table has loaded.
 */
#include "tools/quillan/Installer.h"

#include "platform/db/DbError.h"
#include "platform/db/EmbeddedFile.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Installer {

namespace {

// The maintenance database that holds the list of databases of a server.
ConnectionParams maintenance(const ConnectionParams& params)
{
    // The copy keeps server, user and credentials; only the database name changes, and every
    // non-Postgres engine gets master.
    ConnectionParams m = params;
    m.database = params.engine == DbEngine::Postgres ? QStringLiteral("postgres") : QStringLiteral("master");
    return m;
}

void removeSqliteFiles(const QString& file)
{
    // The -wal and -shm companions go too, so a leftover journal is never paired with a new file;
    // failed removals, such as files that are absent, are ignored.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
}

}  // namespace

bool databaseExists(const ConnectionParams& params)
{
    // A file that holds nothing (empty, or a database without tables) may be installed into.
    if (params.engine == DbEngine::Sqlite)
        return !EmbeddedFile::installerMayHelp(EmbeddedFile::diagnose(params.database, false).problem);
    auto server = Database::connect(maintenance(params));
    const QString sql = params.engine == DbEngine::Postgres
                            ? QStringLiteral("select count(*) from pg_database where datname = ?")
                            : QStringLiteral("select count(*) from sys.databases where name = ?");
    return server->scalar(SqlBuilder(sql, params.database)).toInt() > 0;
}

void dropDatabase(const ConnectionParams& params)
{
    if (params.engine == DbEngine::Sqlite) {
        removeSqliteFiles(params.database);
        return;
    }
    auto server = Database::connect(maintenance(params));
    // Quoted as an identifier because DDL cannot take the name as a bound parameter; SQL Server
    // still passes the raw name to db_id as a parameter.
    const QString name = server->dialect().quoteIdentifier(params.database);
    if (params.engine == DbEngine::Postgres)
        server->execute(QStringLiteral("drop database if exists %1 with (force)").arg(name));
    else
        server->execute(SqlBuilder(QStringLiteral("if db_id(?) is not null drop database ") + name, params.database));
}

void createDatabase(const ConnectionParams& params, bool replace)
{
    if (params.database.trimmed().isEmpty()) throw DbError(QStringLiteral("数据库名称为空"));
    if (replace) dropDatabase(params);
    if (params.engine == DbEngine::Sqlite) {
        // quillan --home may name a program directory that is not there yet.
        const QFileInfo file(params.database);
        if (!QDir().mkpath(file.absolutePath()))
            throw DbError(QStringLiteral("无法建立目录 %1").arg(file.absolutePath()));
        ConnectionParams p = params;
        p.createIfMissing = true;
        // The returned connection is discarded at once; only the file it creates matters.
        Database::connect(p);   // opening creates the file
        return;
    }
    auto server = Database::connect(maintenance(params));
    const QString name = server->dialect().quoteIdentifier(params.database);
    if (params.engine == DbEngine::Postgres)
        server->execute(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(name));
    else
        server->execute(QStringLiteral("create database %1").arg(name));
}

QStringList shippedTables()
{
    // installSchemaAndRows loads the tables in this order; each needs a Schema definition and a
    // :/install/<name>.tsv resource.
    return {QStringLiteral("Limits"), QStringLiteral("KeyValue"), QStringLiteral("OperList"),
            QStringLiteral("SysInfo"), QStringLiteral("t_code"), QStringLiteral("t_treecode"),
            QStringLiteral("cfg_Grid"), QStringLiteral("cfg_import")};
}

QString shippedText(const QString& table)
{
    QFile f(QStringLiteral(":/install/%1.tsv").arg(table));
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("缺少数据文件 %1.tsv").arg(table));
    return QString::fromUtf8(f.readAll());
}

int loadRows(Database& db, const QString& table, const QString& tsvText)
{
    const Schema::Table* def = Schema::table(table);
    if (!def) throw DbError(QStringLiteral("未知的表 %1").arg(table));
    QStringList header;
    int count = 0;
    // The first line that is neither empty nor starts with # is the header; CRLF endings are
    // tolerated by chopping the trailing \r.
    const QStringList lines = tsvText.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) {
            header = cells;
            // Checking every header column here is why the column lookup below cannot return null.
            for (const QString& column : header)
                if (!def->column(column))
                    throw DbError(QStringLiteral("表 %1 没有字段 %2").arg(table, column));
            continue;
        }
        QStringList marks;
        SqlBuilder insert(QStringLiteral("insert into %1 (%2) values (").arg(def->name, header.join(QLatin1Char(','))));
        for (int i = 0; i < header.size(); ++i) {
            // Short rows are padded with empty cells; cells beyond the header are ignored.
            const QString cell = i < cells.size() ? cells.at(i) : QString();
            const Schema::Column* column = def->column(header.at(i));
            QVariant value;
            // \N always means NULL. An empty cell is NULL for Int, Bit and Float columns but stays
            // an empty string for text. For example, "" in an Int column binds NULL, while "abc"
            // binds 0 through toInt.
            if (cell == QLatin1String("\\N")) value = QVariant();
            else if (column->type == Schema::ColType::Int || column->type == Schema::ColType::Bit)
                value = cell.isEmpty() ? QVariant() : QVariant(cell.toInt());
            else if (column->type == Schema::ColType::Float)
                value = cell.isEmpty() ? QVariant() : QVariant(cell.toDouble());
            else value = cell;
            // For header a,b this builds "insert into T (a,b) values (?,?)" with one bound value
            // per placeholder.
            insert.add(i == 0 ? QStringLiteral("?") : QStringLiteral(",?"), value);
        }
        insert.add(QStringLiteral(")"));
        // One statement runs per data row, so the returned count equals the number of rows
        // inserted.
        db.execute(insert);
        ++count;
    }
    return count;
}

void installSchemaAndRows(Database& db, const Log& log)
{
    Transaction tx(db);
    for (const QString& sql : Schema::createStatements(db.engine())) db.execute(sql);
    if (log) log(QStringLiteral("已建立 %1 张数据表").arg(Schema::tables().size()));
    for (const QString& table : shippedTables()) {
        const int n = loadRows(db, table, shippedText(table));
        if (log) log(QStringLiteral("%1：%2 行").arg(table).arg(n));
    }
    tx.commit();
}

}  // namespace Installer
