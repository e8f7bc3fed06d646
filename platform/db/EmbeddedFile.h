#pragma once

#include <QString>

class Database;

// Why the embedded database file cannot be used, found by looking at the file itself
// (its folder, its permissions, its first page, the engine's reading of its tables), so
// that the user reads what is wrong and where instead of a bare "connection failed".
namespace EmbeddedFile {

enum class Problem {
    None,               // readable, writable, a sound database holding the program's tables
    FolderUnreachable,  // the folder cannot be entered
    Missing,            // no file: not installed yet
    Unreadable,         // no permission to read the file
    NotADatabase,       // some other kind of file, or its first page is destroyed
    Damaged,            // a database whose contents the engine finds damaged
    ReadOnlyFile,       // may be read, not written
    ReadOnlyFolder,     // the folder does not let the engine make its journal files
    Empty,              // a database without any table: not installed yet
    Foreign,            // tables, but not the program's
};

struct Diagnosis {
    Problem problem = Problem::None;
    QString path;       // the file, or the folder for the folder problems
};

// The tables every installed database holds.
bool holdsProgramTables(Database& db);

// deep: also let the engine check every page (reads the whole file).
Diagnosis diagnose(const QString& file, bool deep = true);
// Whether the file is open for reading only (the engine opens a file it may not write
// that way, without an error).
bool isReadOnly(Database& db);

// What is wrong, naming the path: "数据库文件已损坏：/home/…/Pactora.db".
QString reasonText(const Diagnosis& diagnosis);
// Only where nothing would be lost may the installer be offered.
bool installerMayHelp(Problem problem);
// What the user can do about it; empty when the installer is the answer.
QString adviceText(Problem problem);

}  // namespace EmbeddedFile
