#pragma once

#include <QString>
#include <QStringList>
#include <optional>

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

    // Keeps the lines of the playlist file that name existing files (not
    // folders) and writes them to default.m3u. Relative names count from the
    // process's current folder. Throws AppError when the file cannot be opened,
    // before anything is written.
    void ImportPlaylistFile(const QString& path) const;

    // "Save as ...": writes the paths to `path`; false on any error.
    bool savePlaylist(const QString& path, const QStringList& paths) const;

private:
    QString directory;
};
