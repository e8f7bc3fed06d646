#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Config.ini: a Windows-style settings file. Section and key names compare without
// case; booleans are 1/0; every write reaches the file at once (written whole and
// renamed into place, so a crash never leaves half a file). Comments and the order of
// sections and keys are kept. The file is UTF-8.
class TIniFile {
public:
    explicit TIniFile(const QString& path);

    const QString& path() const { return path_; }
    bool exists() const;
    // Reads the file; a missing file is empty, not an error. false, with the reason, when
    // it cannot be read or holds lines that are neither sections, keys nor comments.
    bool load(QString* error = nullptr);

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;

    // Each returns false when the file could not be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

private:
    struct Entry {
        QString key;     // empty for a comment or blank line kept as raw text
        QString value;
        QString raw;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    const Section* findSection(const QString& name) const;
    const Entry* findEntry(const QString& section, const QString& key) const;
    bool save();
    bool holdsPassword() const;

    QString path_;
    std::vector<Section> sections_;   // the first one, unnamed, holds lines before any section
};
