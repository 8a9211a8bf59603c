#pragma once

#include "app_error.h"
#include "tag_block.h"

#include <QString>
#include <QStringList>
#include <optional>

// An entry of a playlist file that names an existing file, with its tag block.
struct PlaylistEntry {
    QString path;
    TagBlock tag;
};

// The paths that a playlist file can hold: a line break would split one entry
// into two and the path list and the display list would no longer match.
struct StorablePaths {
    QStringList kept;
    std::optional<AppError> refusal;   // names the refused paths
};
StorablePaths storablePaths(const QStringList& paths);

// The playlist files: default.m3u in the program directory, and the files of
// Load and Save. One full path per line, UTF-8, every line ended by CR LF; an
// empty playlist is an empty file.
class PlaylistFiles {
public:
    explicit PlaylistFiles(QString programDirectory);
    virtual ~PlaylistFiles() = default;

    QString defaultPlaylistPath() const;

    // Replaces default.m3u with the paths. Throws AppError
    // "Cannot create file \"<full path>\". <system reason>".
    virtual void SaveDefaultPlaylist(const QStringList& paths) const;

    // Every line of default.m3u is an entry, without an existence check.
    // nullopt when the file is missing or unreadable.
    std::optional<QStringList> readDefaultPlaylist() const;

    // The lines of a playlist file that name existing files (not folders). A
    // relative name counts from the playlist's own folder and comes back joined
    // to it. Throws AppError when the file cannot be opened.
    QStringList playlistEntries(const QString& path) const;

    // Writes the playlistEntries of the file to default.m3u and returns them,
    // each with its tag block, read while checking that it is a file. Throws
    // before anything is written when the file cannot be opened.
    QList<PlaylistEntry> ImportPlaylistFile(const QString& path) const;

    // "Save as ...": writes the paths to `path`; false on any error.
    bool savePlaylist(const QString& path, const QStringList& paths) const;

private:
    // The lines of a playlist file that name something, joined to its folder when relative.
    static QStringList namedPaths(const QString& path);

    QString directory;
};
