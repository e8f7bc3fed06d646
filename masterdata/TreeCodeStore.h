#pragma once

#include <QString>

class Database;

// The category trees of t_treecode: the kinds the tree window is opened for, the paths
// of new and renamed categories, and the statements that keep stored paths in step.
namespace TreeCodeStore {

// Modes of the tree window: 1, 3, 5, 7 maintain a tree, 2, 4, 8 pick from one.
bool isKnownMode(int mode);
bool isPickMode(int mode);
QString captionOfMode(int mode);   // "合同类型", "单位类型", "项目类型", "合同部门"
QString flagOfMode(int mode);      // "type", "clttype", "gctype", "dept"
// The action code whose right governs changes of the mode's tree, in the maintenance
// window and in every picker alike: "105" contract types, "106" client types; empty for
// the trees no right governs (project types, departments).
QString rightOfMode(int mode);

// The path of a category named name under a parent path ("\\" for the root): the root's
// children get two backslashes and the name, deeper ones the parent's path, one
// backslash and the name.
QString childPath(const QString& parentPath, const QString& name);

// path rewritten for a category whose path changes from oldPath to newPath: the
// category itself and its descendants (whole path segments only, letter case ignored as
// the database compares text); any other path is returned unchanged.
QString renamedPath(const QString& path, const QString& oldPath, const QString& newPath);
bool isAtOrBelow(const QString& path, const QString& categoryPath);

// Rewrites oldPath to newPath in the records that store categories of the tree flag
// (Contract.F_type, Client.F_type, GCitem.F_type or Contract.F_dept) and in the paths
// of the category's descendants in t_treecode. Runs inside the caller's transaction.
// Throws DbError.
void PropagateRename(Database& db, const QString& flag, const QString& oldPath, const QString& newPath);

// The category's own row. Throws DbError.
void insertCategory(Database& db, const QString& flag, const QString& code, const QString& name, const QString& path);
void renameCategory(Database& db, const QString& flag, const QString& code, const QString& name, const QString& path);
// The category of code and all its descendants; the number of rows removed.
int deleteBranch(Database& db, const QString& flag, const QString& code);

}  // namespace TreeCodeStore
