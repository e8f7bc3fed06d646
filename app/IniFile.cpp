/*
 * Keeps a settings file as a list of sections, each a list of entries, so writing one key saves
 * every other line as it was. Section 0 is the nameless part before the first header. Comment and
 * blank lines are kept as raw entries with an empty key. Keys and section names are matched
 * without regard to case. Each write reloads the file from disk, changes one entry and saves the
 * whole file through QSaveFile.
 */
#include "app/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

TIniFile::TIniFile(const QString& path) : path_(path)
{
    // Index 0 always exists for lines before any header. findSection and sections() start at 1.
    sections_.push_back({});
}

bool TIniFile::exists() const
{
    return QFileInfo::exists(path_);
}

namespace {

// Why an existing settings file cannot be read, in the user's words.
QString unreadableReason(const QString& path, const QFile& file)
{
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("这是一个文件夹，不是文件");
    // access and errno pick out a permission refusal and give it a specific reason. Otherwise
    // QFile's own error text is used.
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0 && errno == EACCES)
        return QStringLiteral("没有读取权限");
    return file.errorString();
}

}  // namespace

bool TIniFile::load(QString* error)
{
    sections_.clear();
    sections_.push_back({});
    auto fail = [this, error](const QString& reason) {
        // Any failure leaves only an empty section 0, so reads fall back to their defaults instead
        // of using half a file.
        sections_.assign(1, Section{});   // nothing of a file that is not understood
        if (error) *error = reason;
        return false;
    };
    QFile file(path_);
    if (!file.exists()) {
        // A folder that cannot be entered hides the file: that is no missing file.
        const QString dir = QFileInfo(path_).absolutePath();
        // A missing file counts as empty only when its folder can be entered. A folder that
        // refuses entry is reported instead of silently giving defaults.
        if (::access(QFile::encodeName(dir).constData(), X_OK) != 0 && errno == EACCES)
            return fail(QStringLiteral("无法进入文件夹 %1（没有权限）").arg(dir));
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) return fail(unreadableReason(path_, file));
    const QByteArray bytes = file.readAll();
    // A NUL byte marks binary content, which is refused before any decoding.
    if (bytes.contains('\0')) return fail(QStringLiteral("不是文本文件"));
    QString text = QString::fromUtf8(bytes);
    // A UTF-8 byte order mark would otherwise become part of the first header or key.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    size_t current = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // A file ending in a newline splits into a final empty string. Dropping it keeps save from
        // adding a blank line each time.
        if (i == lines.size() - 1 && line.isEmpty()) break;
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) {
            sections_[current].entries.push_back({{}, {}, line});
            continue;
        }
        if (t.startsWith(QLatin1Char('['))) {
            if (!t.endsWith(QLatin1Char(']')))
                return fail(QStringLiteral("第 %1 行的节名缺少“]”：%2").arg(i + 1).arg(t.left(40)));
            // [Config] and [config] are one section: later lines join the first.
            const QString name = t.mid(1, t.size() - 2).trimmed();
            const Section* known = findSection(name);
            if (known) {
                // Pointer difference gives the index of the found section in sections_.
                current = static_cast<size_t>(known - sections_.data());
            } else {
                sections_.push_back({name, {}});
                current = sections_.size() - 1;
            }
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // A line without "=", with "=" first, or with only spaces before it makes the whole file
        // unreadable; "abc" and " = 1" both fail.
        if (eq <= 0 || line.left(eq).trimmed().isEmpty())
            return fail(QStringLiteral("第 %1 行无法识别：%2").arg(i + 1).arg(t.left(40)));
        sections_[current].entries.push_back({line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), {}});
    }
    return true;
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const
{
    // Starts at 1, so keys in the nameless section 0 cannot be reached by any section name.
    for (size_t i = 1; i < sections_.size(); ++i)
        if (sections_[i].name.compare(name, Qt::CaseInsensitive) == 0) return &sections_[i];
    return nullptr;
}

const TIniFile::Entry* TIniFile::findEntry(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s) return nullptr;
    for (const Entry& e : s->entries)
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

QString TIniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Entry* e = findEntry(section, key);
    return e ? e->value : defaultValue;
}

int TIniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const Entry* e = findEntry(section, key);
    if (!e) return defaultValue;
    bool ok = false;
    const int v = e->value.toInt(&ok);
    return ok ? v : defaultValue;
}

bool TIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    const Entry* e = findEntry(section, key);
    if (!e) return defaultValue;
    bool ok = false;
    // Any integer is accepted, with non-zero meaning true, and so are true or false in any case.
    // "yes" gives the default.
    const int v = e->value.toInt(&ok);
    if (ok) return v != 0;
    const QString t = e->value.toLower();
    if (t == QLatin1String("true")) return true;
    if (t == QLatin1String("false")) return false;
    return defaultValue;
}

bool TIniFile::hasKey(const QString& section, const QString& key) const
{
    return findEntry(section, key) != nullptr;
}

QStringList TIniFile::sections() const
{
    QStringList names;
    for (size_t i = 1; i < sections_.size(); ++i) names << sections_[i].name;
    return names;
}

bool TIniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Another workstation program (the connection tool) may have written meanwhile. A file
    // that cannot be read is left alone: writing it whole would drop what it holds.
    if (!load()) return false;
    // findSection returns a pointer into sections_, which this non-const method may change.
    Section* s = const_cast<Section*>(findSection(section));
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    QString clean = value;
    // Line breaks become spaces, so the value stays on one line and cannot start another key.
    clean.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    bool found = false;
    for (Entry& e : s->entries) {
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = clean;
            found = true;
            break;
        }
    }
    if (!found) {
        // New keys go after the last key, before trailing blank lines.
        auto pos = s->entries.end();
        // With entries a=1, b=2 and two blank lines, the new key goes after b=2 and the blank
        // lines stay at the end. Comment lines are not skipped.
        while (pos != s->entries.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty())
            --pos;
        s->entries.insert(pos, {key, clean, {}});
    }
    return save();
}

bool TIniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool TIniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::holdsPassword() const
{
    const Entry* e = findEntry(QStringLiteral("DBconn"), QStringLiteral("password"));
    return e && !e->value.isEmpty();
}

bool TIniFile::save()
{
    QString out;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        // Section 0 has no header line. Every other section is written with the name from its
        // first occurrence.
        if (i > 0) out += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const Entry& e : s.entries)
            out += e.key.isEmpty() ? e.raw + QLatin1Char('\n') : e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A file holding the connection password is readable by its owner only.
    if (holdsPassword()) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(out.toUtf8());
    if (!file.commit()) return false;
    if (holdsPassword()) QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
