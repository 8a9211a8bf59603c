#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Title and artist of a media file's ID3v1 tag block.
struct TagBlock {
    QString title;
    QString artist;
};

// Reads the last 128 bytes of the file as a tag block. No identifier is
// required: whatever bytes stand at the title and artist places are returned.
// Both fields are empty when the file cannot be read or is shorter than 128 bytes.
TagBlock ReadTagBlock(const QString& path);

// The same, telling too whether the path names a regular file at all
// (nullopt when it does not): one open serves both, where a long playlist
// would otherwise cost a stat and an open per entry.
std::optional<TagBlock> ReadFileTag(const QString& path);

// The name the system is given for `path`; nullopt when the path holds a zero
// byte, where the system would end the name and so open another file.
std::optional<QByteArray> systemFileName(const QString& path);

// The title and artist fields of a 128-byte block. A field is its bytes up to
// the first zero byte, at most 30, untrimmed; read as UTF-8, or as Latin-1
// when it is not valid UTF-8.
TagBlock parseTagBlock(const char* block);
