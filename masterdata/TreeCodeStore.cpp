/*
 * Maps each tree-window mode to its caption, flag and governing right, builds and compares
 * category paths, and runs the t_treecode statements. Paths are plain text: the root is two
 * backslashes, and each deeper level adds one backslash and a name. A whole segment is matched by
 * a prefix followed by the separator. PropagateRename reads the stored paths from the record table
 * named by the flag and from t_treecode, rewrites in memory those at or below the old path, and
 * updates them one by one inside the caller's transaction.
 */
#include "masterdata/TreeCodeStore.h"

#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"

#include <QSqlQuery>
#include <QStringList>
#include <utility>
#include <vector>

namespace TreeCodeStore {

namespace {
// The root alone has two backslashes, so a child of the root named A is \\A and its child B is
// \\A\B.
const QString kRootPath = QStringLiteral("\\\\");
const QString kSeparator = QStringLiteral("\\");

// The record table and column that store the paths of a tree.
std::pair<QString, QString> recordColumn(const QString& flag)
{
    // Flags match regardless of letter case; any flag not listed, "type" included, falls back to
    // Contract.F_type.
    if (flag.compare(QLatin1String("clttype"), Qt::CaseInsensitive) == 0) return {QStringLiteral("Client"), QStringLiteral("F_type")};
    if (flag.compare(QLatin1String("gctype"), Qt::CaseInsensitive) == 0) return {QStringLiteral("GCitem"), QStringLiteral("F_type")};
    if (flag.compare(QLatin1String("dept"), Qt::CaseInsensitive) == 0) return {QStringLiteral("Contract"), QStringLiteral("F_dept")};
    return {QStringLiteral("Contract"), QStringLiteral("F_type")};
}
}  // namespace

bool isKnownMode(int mode)
{
    // Accepts 1 to 5, 7 and 8; 6 and every other value are rejected.
    return (mode >= 1 && mode <= 5) || mode == 7 || mode == 8;
}

bool isPickMode(int mode)
{
    return mode == 2 || mode == 4 || mode == 8;
}

QString captionOfMode(int mode)
{
    // Modes 1, 2 and any unlisted mode take the contract-type default, here and in flagOfMode.
    switch (mode) {
    case 3: case 4: return QStringLiteral("单位类型");
    case 5: return QStringLiteral("项目类型");
    case 7: case 8: return QStringLiteral("合同部门");
    default: return QStringLiteral("合同类型");
    }
}

QString flagOfMode(int mode)
{
    switch (mode) {
    case 3: case 4: return QStringLiteral("clttype");
    case 5: return QStringLiteral("gctype");
    case 7: case 8: return QStringLiteral("dept");
    default: return QStringLiteral("type");
    }
}

QString rightOfMode(int mode)
{
    switch (mode) {
    case 1: case 2: return QStringLiteral("105");
    case 3: case 4: return QStringLiteral("106");
    // Modes 5, 7 and 8 get an empty right.
    default: return {};
    }
}

QString childPath(const QString& parentPath, const QString& name)
{
    // A parent that is the root or empty gives the root's two backslashes followed by the name;
    // for example, parent \\A and name B give \\A\B.
    QString path = parentPath.trimmed() == kRootPath || parentPath.isEmpty() ? kRootPath + name
                                                                             : parentPath + kSeparator + name;
    // A name that begins with a backslash must not make the path look one level deeper.
    const QString three = kRootPath + kSeparator;
    while (path.contains(three)) path.replace(three, kRootPath);
    // Example: under the root, the name \X first yields three backslashes before X, and the loop
    // leaves two.
    return path;
}

bool isAtOrBelow(const QString& path, const QString& categoryPath)
{
    // An empty category path matches nothing, so a rename from an empty path touches no record.
    if (categoryPath.isEmpty()) return false;
    if (path.compare(categoryPath, Qt::CaseInsensitive) == 0) return true;
    // The separator check keeps \\A from matching \\AB: only \\A itself, or a path that goes on
    // with \\A\, counts.
    return path.size() > categoryPath.size() && path.startsWith(categoryPath + kSeparator, Qt::CaseInsensitive);
}

QString renamedPath(const QString& path, const QString& oldPath, const QString& newPath)
{
    if (!isAtOrBelow(path, oldPath)) return path;
    // Keeps the tail after the old prefix: path \\A\B\C, old \\A\B and new \\A\X give \\A\X\C.
    return newPath + path.mid(oldPath.size());
}

void PropagateRename(Database& db, const QString& flag, const QString& oldPath, const QString& newPath)
{
    // The few distinct stored paths are compared here rather than with like: names may
    // hold characters that like reads as patterns, and only whole segments may match.
    const auto [table, column] = recordColumn(flag);
    // The distinct paths are read in full and the query closes at the end of the block, before any
    // update runs.
    QStringList stored;
    {
        QSqlQuery q = db.exec(QStringLiteral("select distinct ") + column + QStringLiteral(" from ") + table +
                              QStringLiteral(" where ") + column + QStringLiteral(" is not null"));
        while (q.next()) stored << q.value(0).toString();
    }
    for (const QString& path : std::as_const(stored)) {
        if (!isAtOrBelow(path, oldPath)) continue;
        const QString renamed = renamedPath(path, oldPath, newPath);
        // Each rewritten path is checked against its column's width before it is written, since a
        // longer new name can push a deep path past that width.
        TextWidths::check(table, column, renamed);
        // Matching on the exact stored value rewrites every record that holds that path in one
        // statement.
        db.execute(SqlBuilder(QStringLiteral("update ") + table + QStringLiteral(" set ") + column +
                                  QStringLiteral(" = ? where ") + column + QStringLiteral(" = ?"),
                              renamed, path));
    }

    std::vector<std::pair<QString, QString>> nodes;   // code, path
    {
        // Codes are read with the paths because the rows are updated by code and flag, not by
        // path.
        QSqlQuery q = db.exec(SqlBuilder(QStringLiteral("select F_code, F_likecode from t_treecode where F_flag = ?"), flag));
        while (q.next()) nodes.emplace_back(q.value(0).toString(), q.value(1).toString());
    }
    for (const auto& [code, path] : nodes) {
        if (!isAtOrBelow(path, oldPath)) continue;
        const QString renamed = renamedPath(path, oldPath, newPath);
        TextWidths::check(QStringLiteral("t_treecode"), QStringLiteral("F_likecode"), renamed);
        db.execute(SqlBuilder(QStringLiteral("update t_treecode set F_likecode = ? where F_code = ? and F_flag = ?"),
                              renamed, code, flag));
    }
}

void insertCategory(Database& db, const QString& flag, const QString& code, const QString& name, const QString& path)
{
    // The name and the path are both width-checked before the insert.
    TextWidths::check(QStringLiteral("t_treecode"), {{"F_name", name}, {"F_likecode", path}});
    db.execute(SqlBuilder(QStringLiteral("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(?,?,?,?)"), code,
                          name, path, flag));
}

void renameCategory(Database& db, const QString& flag, const QString& code, const QString& name, const QString& path)
{
    TextWidths::check(QStringLiteral("t_treecode"), {{"F_name", name}, {"F_likecode", path}});
    // Sets the category's own name and path only; stored records and descendants change only
    // through PropagateRename.
    db.execute(SqlBuilder(QStringLiteral("update t_treecode set F_name = ?,F_likeCode = ? where (F_code = ? and F_flag = ?) "),
                          name, path, code, flag));
}

int deleteBranch(Database& db, const QString& flag, const QString& code)
{
    SqlBuilder q(QStringLiteral("delete from t_treecode where "));
    // The branch is found by F_code starting with code, not by path.
    q.add(SqlBuilder::likeStartsWith(QStringLiteral("F_code"), code));
    q.add(QStringLiteral("and F_flag = ? "), flag);
    return db.execute(q);
}

}  // namespace TreeCodeStore
