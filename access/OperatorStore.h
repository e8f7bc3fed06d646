#pragma once

#include <QString>
#include <QStringList>

class Database;

// One operator as the operator dialog saves it.
struct OperatorRecord {
    QString name;                // trimmed login name
    bool keepPassword = false;   // editing with both password boxes left empty
    QString password;            // as typed; stored as a one-way hash
    QString mem;
    bool disabled = false;       // F_Flag
    int scope = 0;               // F_xtFlag: 0 all contracts, 1 own, 2 listed departments
    bool canApprove = false;     // F_shFlag
    QString dept;                // department list in its stored form; kept for scope 2 only
    QStringList rights;          // Limits.F_name of every ticked right, in list order
};

// Writes the operator (editId 0 adds a row) and replaces the grants stored under its
// name, all in one transaction. Returns the row's F_ID. Throws std::exception (DbError
// for the database); nothing is written then.
qint64 SaveOperator(Database& db, const OperatorRecord& op, qint64 editId);

// Replaces the stored password of an operator row by the hash of plain.
void StoreOperPass(Database& db, qint64 id, const QString& plain);

// A department list as typed ("销售部,财务部", "'销售部'，'财务部'") in its stored form
// ("'销售部','财务部'"); empty when it names no department.
QString NormalizeDeptList(const QString& text);
