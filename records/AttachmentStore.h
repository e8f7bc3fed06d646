#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class Database;

// The files of attachment records: reading a file to store it, the stored content of one
// record, and the copy of it written for the desktop to open.
namespace AttachmentStore {

// The largest file stored: a register of many files stays quick to back up, and a file is
// held in memory twice while it is written.
constexpr qint64 kMaxBytes = 50LL * 1024 * 1024;

enum class ReadStatus { Read, Missing, TooLarge, Unreadable, Abandoned };

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
    qint64 size = 0;       // the file's size (also when too large)
    QString error;         // Unreadable: the system's reason
};

// Reads the file at path whole, in pieces of 1 MB; step(bytes read, size) is called
// after each piece and abandons the read by returning false. A path that names no file
// (empty, a folder, nothing there) is Missing; a file over kMaxBytes is not read.
FileRead readFile(const QString& path, const std::function<bool(qint64, qint64)>& step = {});

// The content stored on a record, read by its key alone; none when the record holds
// no content (or is gone).
std::optional<QByteArray> storedContent(Database& db, qint64 id);

// A stored file name made safe to create: its last part only (no folders, no ".."),
// without control characters or characters other systems refuse; "附件" when nothing
// is left of it.
QString safeFileName(const QString& name);

// Where the copy of a record's file is written: a folder per record under tempDir, so
// that files of the same name of two records never stand for each other.
QString copyPath(const QString& tempDir, qint64 id, const QString& fileName);

// Puts content at path: a file there that already holds exactly that content is kept
// as it is (it may be open in another program), anything else is replaced whole.
// false with the reason when the folder or the file cannot be written.
bool placeCopy(const QString& path, const QByteArray& content, QString* error);

}  // namespace AttachmentStore
