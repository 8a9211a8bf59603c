#pragma once

#include <QList>
#include <QString>
#include <utility>

// A private-profile settings file: "[section]" lines and "key=value" lines.
// Every call opens the file anew, so nothing is cached between calls.
// Sections and keys match without regard to letter case.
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

private:
    QString filePath;
};
