#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Line files as the program keeps them: UTF-8, every line ended by CR LF.
namespace TextFile {

// The lines of a file; LF and CR LF both end a line, and a missing last line end
// loses nothing. nullopt when the file cannot be opened.
std::optional<QStringList> readLines(const QString& path);

// Splits text the way readLines does.
QStringList splitLines(const QByteArray& bytes);

// Writes the lines to a temporary file beside `path` and renames it over `path`,
// so that a crash never leaves half a file. Returns the system's reason on failure.
std::optional<QString> writeLines(const QString& path, const QStringList& lines);

// Writes the bytes the same way, as they stand.
std::optional<QString> writeBytes(const QString& path, const QByteArray& bytes);

}
