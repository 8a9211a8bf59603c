#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// A private-profile settings file: "[section]" lines and "key=value" lines.
// Every call opens the file anew, so that a change by another program is
// seen, except while a `Batch` of its path is open. Sections and keys match
// without regard to letter case.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return filePath; }

    // The value, trimmed; `fallback` when the file, the section or the key is missing.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;

    // Creates the file, the section or the key as needed and keeps every other line.
    // Throws AppError "Unable to write to <path>" when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value) const;
    // The same for several keys of one section, in their order, in one
    // rewrite of the file: all of them are stored or none.
    void writeStrings(const QString& section, const QList<std::pair<QString, QString>>& entries) const;

    // While one lives (start-up), the file is read once, on the first call of
    // any IniFile of its path, and its lines are kept in memory; a write still
    // writes the whole file and keeps the new lines. Batches of a path nest.
    class Batch {
    public:
        explicit Batch(QString path);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QString path;
    };

    // How many times a settings file was read from disk in this process.
    static quint64 loads();

private:
    // The file's lines; nothing when it is missing or cannot be read.
    std::optional<QStringList> lines() const;

    QString filePath;
};
