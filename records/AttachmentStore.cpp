/*
 * Holds the file work for attachment records. readFile reads a chosen file in 1 MB pieces, with a
 * size limit and a progress callback. storedContent fetches one record's F_fileOLE by key.
 * safeFileName and copyPath turn a stored name into a path under a per-record folder. placeCopy
 * writes the bytes there through QSaveFile, and leaves alone a file that already holds the same
 * bytes.
 */
#include "records/AttachmentStore.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace AttachmentStore {

FileRead readFile(const QString& path, const std::function<bool(qint64, qint64)>& step)
{
    FileRead out;
    const QFileInfo info(path);
    // An empty or blank path, a folder or a missing path keeps the default status, Missing.
    if (path.trimmed().isEmpty() || !info.isFile()) return out;
    out.size = info.size();
    // Files over the limit are refused from their listed size, before being opened.
    if (out.size > kMaxBytes) {
        out.status = ReadStatus::TooLarge;
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.status = ReadStatus::Unreadable;
        out.error = file.errorString();
        return out;
    }
    constexpr qint64 piece = 1024 * 1024;
    QByteArray bytes;
    // Room for the whole file is reserved up front, so appending the pieces does not keep growing
    // the array.
    bytes.reserve(out.size);
    while (!file.atEnd()) {
        const QByteArray part = file.read(piece);
        // An empty piece with no error is simply appended, and the loop goes on until atEnd.
        if (part.isEmpty() && file.error() != QFileDevice::NoError) {
            out.status = ReadStatus::Unreadable;
            out.error = file.errorString();
            return out;
        }
        bytes += part;
        // A file that grows while it is read is not stored cut off at some size.
        if (bytes.size() > kMaxBytes) {
            // The size reported is how much was read, not the size listed when the read began.
            out.status = ReadStatus::TooLarge;
            out.size = bytes.size();
            return out;
        }
        // The second argument stays the size from before the read: a 5 MB file calls step at 1, 2,
        // 3, 4 and 5 MB.
        if (step && !step(bytes.size(), out.size)) {
            out.status = ReadStatus::Abandoned;
            return out;
        }
    }
    out.status = ReadStatus::Read;
    out.size = bytes.size();
    out.bytes = bytes;
    return out;
}

std::optional<QByteArray> storedContent(Database& db, qint64 id)
{
    const QVariant value = db.scalar(SqlBuilder(QStringLiteral("select F_fileOLE from t_FJrec where F_ID = ?"), id));
    // Only a null value means "no content"; a stored empty value comes back as an empty array.
    if (value.isNull()) return std::nullopt;
    return value.toByteArray();
}

QString safeFileName(const QString& name)
{
    // Example: "..\x\<a>.txt " becomes "../x/<a>.txt ", its last part "<a>.txt ", then "a.txt "
    // once the refused characters go, then "a.txt" once the end blank is chopped. ".." is chopped
    // to nothing and becomes "附件".
    QString last = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    QString kept;
    for (const QChar c : last)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !QStringLiteral("<>:\"|?*").contains(c)) kept += c;
    // Blanks and dots at the ends are dropped by some systems; names of dots only are
    // folders ("." and "..").
    while (!kept.isEmpty() && (kept.back() == QLatin1Char('.') || kept.back().isSpace())) kept.chop(1);
    kept = kept.trimmed();
    return kept.isEmpty() ? QStringLiteral("附件") : kept;
}

QString copyPath(const QString& tempDir, qint64 id, const QString& fileName)
{
    // Example: temp folder "/tmp/app", id 42 and name "a.pdf" give "/tmp/app/42/a.pdf".
    return QDir(tempDir).filePath(QString::number(id) + QLatin1Char('/') + safeFileName(fileName));
}

bool placeCopy(const QString& path, const QByteArray& content, QString* error)
{
    QFile existing(path);
    // The sizes are compared first, so a file of another size is never read. A missing file with
    // empty content has size 0, but fails to open and is written.
    if (existing.size() == content.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    // The per-record folder is made on demand; mkpath also succeeds when it already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error) *error = QStringLiteral("无法建立文件夹 ") + QDir::toNativeSeparators(QFileInfo(path).absolutePath());
        return false;
    }
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // any earlier copy whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace AttachmentStore
