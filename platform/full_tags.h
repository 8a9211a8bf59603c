#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a media file's own tags say of it, of whatever kind it carries:
// ID3v2 and ID3v1 in MP3 files, Vorbis comments in FLAC, Ogg Vorbis and Opus
// files, MP4 items in M4A files, ASF attributes in WMA files.
struct FullTags {
    QString title;
    QString artist;
    QString album;
    int trackNumber = 0;      // 0: none
    qint64 lengthUs = 0;      // 0: unknown, or not read
    QByteArray cover;         // the embedded front cover, else the first picture; empty when none
    QString coverMimeType;    // as the file names it, "image/jpeg" when it names none
};

enum class TagDetail { NamesOnly, Everything };

// The file's tags read by TagLib, in a module opened at the first read;
// nullopt when the file cannot be read, is of no kind TagLib knows, or the
// module cannot be opened. NamesOnly leaves out the length and the cover,
// which a playlist's names do not need.
std::optional<FullTags> readFullTags(const QString& path, TagDetail detail = TagDetail::Everything);
