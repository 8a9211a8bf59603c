#pragma once

#include <QList>
#include <QStringList>

class FileDialogs;
class PlaylistFiles;

// Where a saved playlist goes: the task editor's playlist field.
class PlaylistFieldTarget {
public:
    virtual ~PlaylistFieldTarget() = default;
    virtual void setPlaylistPath(const QString& path) = 0;
};

// The list of the Create Playlist dialog: full paths, shown unchanged, kept
// apart from the player's playlist and default.m3u.
class CreatePlaylist {
public:
    CreatePlaylist(FileDialogs& dialogs, const PlaylistFiles& files, PlaylistFieldTarget& target);

    const QStringList& entries() const { return list; }

    // The chosen playlist's existing entries replace the list. The list is
    // emptied before the file is read, so a file that cannot be opened leaves
    // it empty; throws AppError then.
    void load();
    // Appends the chosen media files; throws AppError naming those refused.
    void add();
    void remove(QList<int> rows);
    void clear() { list.clear(); }
    // True when the list was written and its path handed to the target; a
    // cancel or a failed write changes nothing and is not reported.
    bool save();

private:
    FileDialogs& dialogs;
    const PlaylistFiles& files;
    PlaylistFieldTarget& target;
    QStringList list;
};
