#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FileDialogs;
class Player;
class Playlist;
class PlaylistFiles;
class ShufflePool;

// The commands of the playlist window's playlist page, with no widget. The
// selection of the display list is the window's; the commands that need it
// take it as rows.
class PlaylistPage {
public:
    struct Parts {
        Playlist& playlist;
        ShufflePool& pool;
        const PlaylistFiles& files;
        FileDialogs& dialogs;
        Player& player;
    };

    explicit PlaylistPage(Parts parts);

    // The window's creation: a launch playlist (empty: none) replaces
    // default.m3u, then the rebuild. An error of the import goes on after the
    // rebuild, so that the lists are loaded whatever the import did.
    void startPlaylist(const QString& launchPlaylist);

    void addFiles();
    // Nothing selected: nothing happens.
    void deleteEntries(const QList<int>& selectedRows);
    void clearList();
    void play();
    void load();
    void save();
    void dropFiles(const QStringList& dropped);
    // Moves the display list's current entry to `target` in both lists; false
    // (nothing moved) when there is no current entry or no entry at `target`.
    bool moveCurrentEntry(int target);
    // "Names From All Tags" switched: kept in auto.ini, and every entry named afresh.
    void setNamesFromAllTags(bool on);

    // Select All and Invert Select.
    static QList<int> allRows(int count);
    static QList<int> invertedRows(const QList<int>& selectedRows, int count);

    static QStringList mediaFilters();
    static QStringList playlistFilters();

private:
    void saveDefaultPlaylist();
    void rebuild();

    Parts parts;
};
