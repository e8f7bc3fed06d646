#include "import/RowInserter.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QSqlError>

#include <sqlite3.h>

RowInserter::RowInserter(Database& db, const QString& sql) : sql_(sql)
{
    if (sqlite3* h = db.sqliteHandle()) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h, text.constData(), static_cast<int>(text.size()), &statement_, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), sql);
        return;
    }
    query_ = QSqlQuery(db.qt());
    if (!query_.prepare(sql)) throw DbError(query_.lastError().text(), sql);
}

RowInserter::~RowInserter()
{
    if (statement_) sqlite3_finalize(statement_);
}

void RowInserter::run(const std::vector<QVariant>& values)
{
    if (!statement_) {
        for (int i = 0; i < static_cast<int>(values.size()); ++i) query_.bindValue(i, values[static_cast<size_t>(i)]);
        if (!query_.exec()) throw DbError(query_.lastError().text(), sql_);
        return;
    }
    int at = 1;
    for (const QVariant& v : values) {
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(statement_, at);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(statement_, at, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(statement_, at, v.toDouble());
        } else {
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(statement_, at, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) break;
        ++at;
    }
    const int rc = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_))), sql_);
}
