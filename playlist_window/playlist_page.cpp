#include "playlist_page.h"

#include "app_error.h"
#include "display_name.h"
#include "file_name.h"
#include "file_dialogs.h"
#include "player.h"
#include "playlist.h"
#include "playlist_files.h"
#include "playlist_rebuild.h"
#include "shuffle_pool.h"

#include <QFileInfo>
#include <QSet>
#include <QtGlobal>

#include <unistd.h>

PlaylistPage::PlaylistPage(Parts parts) : parts(parts) {}

QStringList PlaylistPage::mediaFilters()
{
    return {QStringLiteral("*.mp3;*.wma"), QStringLiteral("*.avi"), QStringLiteral("*.wav"), QStringLiteral("*.*")};
}

QStringList PlaylistPage::playlistFilters() { return {QStringLiteral("*.m3u"), QStringLiteral("*.*")}; }

void PlaylistPage::saveDefaultPlaylist()
{
    // Callers change both lists before saving, so a failed save leaves them parallel.
    parts.files.SaveDefaultPlaylist(parts.playlist.paths());
}

void PlaylistPage::rebuild()
{
    if (const std::optional<QString> title = rebuildPlaylist(parts.playlist, parts.files, parts.player.nowPlaying()))
        parts.player.setTitleLine(*title);
}

void PlaylistPage::setNamesFromAllTags(bool on)
{
    parts.player.setNamesFromAllTags(on);
    rebuild();
}

void PlaylistPage::startPlaylist(const QString& launchPlaylist)
{
    std::optional<AppError> importError;
    if (!launchPlaylist.isEmpty()) {
        // One that cannot be read or names no existing file leaves default.m3u,
        // the user's own list, as it was.
        if (::access(FileName::toBytes(launchPlaylist).constData(), R_OK) != 0) {
            qWarning("corvala: the launch playlist %s cannot be read; the default playlist plays",
                     qPrintable(FileName::shown(launchPlaylist)));
        } else if (const QStringList entries = parts.files.playlistEntries(launchPlaylist); entries.isEmpty()) {
            qWarning("corvala: the launch playlist %s names no file that exists; the default playlist plays",
                     qPrintable(FileName::shown(launchPlaylist)));
        } else {
            try {
                parts.files.SaveDefaultPlaylist(entries);
            } catch (const AppError& error) {
                importError = error;
            }
        }
    }
    rebuildPlaylist(parts.playlist, parts.files, parts.player.nowPlaying());
    if (importError)
        throw *importError;
}

void PlaylistPage::addFiles()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Add file(s)");
    request.filters = mediaFilters();
    const StorablePaths chosen = storablePaths(parts.dialogs.openFiles(request));
    Playlist& list = parts.playlist;
    if (!chosen.kept.isEmpty()) {
        const int first = list.count();
        const bool shuffle = parts.player.shuffle();
        for (const QString& path : chosen.kept) {
            list.appendPath(path);
            if (shuffle)
                parts.pool.append(path);
            // Named before the save, so that the lists stay parallel when it fails.
            list.appendName(MakeDisplayName(path, int(list.names().size()) + 1, true, parts.player.nowPlaying(),
                                            list.namesFromAllTags()));
        }
        list.setPathIndex(first);
        list.followPathIndex();
        saveDefaultPlaylist();
    }
    if (chosen.refusal)
        throw *chosen.refusal;
}

void PlaylistPage::deleteEntries(const QList<int>& selectedRows)
{
    // With nothing selected nothing goes, but the list is saved and renumbered all the same.
    Playlist& list = parts.playlist;
    const QSet<int> selected(selectedRows.begin(), selectedRows.end());
    const int current = list.displayIndex();
    QStringList paths, names;
    for (int i = 0; i < list.count(); ++i) {
        if (!selected.contains(i)) {
            paths << list.paths().at(i);
            names << list.names().value(i);
        }
    }
    // Saved first: a refused save throws with the list as it was, never renumbered
    // over a file that still holds every entry.
    parts.files.SaveDefaultPlaylist(paths);
    list.setPaths(paths);
    list.setNames(names);
    list.setDisplayIndex(current);   // the rebuild keeps it where it is still in the list
    list.followDisplayIndex();
    if (parts.player.shuffle())
        parts.pool.refill(paths);
    rebuild();
}

void PlaylistPage::clearList()
{
    parts.playlist.clear();
    if (parts.player.shuffle())
        parts.pool.clear();
    saveDefaultPlaylist();
}

void PlaylistPage::play() { parts.player.playListEntry(); }

void PlaylistPage::load()
{
    FileDialogRequest request;
    request.filters = playlistFilters();
    const QString chosen = parts.dialogs.openFile(request);
    if (!chosen.isEmpty()) {
        loadPlaylist(parts.playlist, parts.pool, parts.player.shuffle(), parts.files, chosen);
        return;
    }
    // Cancelled: nothing is imported, but the lists are read again from default.m3u.
    reloadPlaylist(parts.playlist, parts.pool, parts.player.shuffle(), parts.files);
}

void PlaylistPage::save()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save as ...");
    request.filters = playlistFilters();
    request.defaultSuffix = QStringLiteral("mp3.txt");
    const QString chosen = parts.dialogs.saveFile(request);
    if (!chosen.isEmpty())
        parts.files.savePlaylist(chosen, parts.playlist.paths());   // errors are silent
}

void PlaylistPage::dropFiles(const QStringList& dropped) { parts.player.addDroppedFiles(dropped); }

bool PlaylistPage::moveCurrentEntry(int target)
{
    Playlist& list = parts.playlist;
    const int source = list.displayIndex();
    if (source < 0 || target < 0 || target >= list.count())
        return false;
    QStringList paths = list.paths();
    QStringList names = list.names();
    paths.move(source, target);
    names.move(source, target);
    list.setPaths(paths);
    list.setNames(names);
    list.setDisplayIndex(target);
    list.followDisplayIndex();
    saveDefaultPlaylist();
    rebuild();
    return true;
}

QList<int> PlaylistPage::allRows(int count)
{
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows << i;
    return rows;
}

QList<int> PlaylistPage::invertedRows(const QList<int>& selectedRows, int count)
{
    const QSet<int> selected(selectedRows.begin(), selectedRows.end());
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        if (!selected.contains(i))
            rows << i;
    return rows;
}
