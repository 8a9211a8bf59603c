#include "playlist_rebuild.h"

#include "app_error.h"

std::optional<QString> rebuildPlaylist(Playlist& playlist, const PlaylistFiles& files, const NowPlaying& nowPlaying)
{
    const int remembered = playlist.displayIndex();
    const std::optional<QStringList> paths = files.readDefaultPlaylist();
    if (!paths) {
        // Both lists go, so that they keep the same entries.
        playlist.clear();
        return std::nullopt;
    }
    QStringList names;
    names.reserve(paths->size());
    std::optional<QString> newTitle;
    for (qsizetype i = 0; i < paths->size(); ++i) {
        DisplayName name = makeDisplayName(paths->at(i), int(i + 1), true, nowPlaying, playlist.namesFromAllTags());
        if (name.rule == NameRule::CurrentFile)
            newTitle = name.text;
        names.append(std::move(name.text));
    }
    playlist.setPaths(*paths);
    playlist.setNames(names);
    playlist.setDisplayIndex(remembered);
    playlist.followDisplayIndex();
    return newTitle;
}

void reloadPlaylist(Playlist& playlist, ShufflePool& pool, bool shuffleOn, const PlaylistFiles& files,
                    const QList<PlaylistEntry>& known)
{
    const std::optional<QStringList> paths = files.readDefaultPlaylist();
    if (!paths)
        return;
    QStringList names;
    names.reserve(paths->size());
    for (qsizetype i = 0; i < paths->size(); ++i) {
        const QString& path = paths->at(i);
        const bool tagKnown = i < known.size() && known.at(i).path == path;
        const TagBlock tag = tagKnown ? known.at(i).tag : ReadTagBlock(path);
        names.append(makeDisplayName(path, int(i + 1), false, {}, tag, playlist.namesFromAllTags()).text);
    }
    playlist.setPaths(*paths);
    playlist.setNames(names);
    playlist.followPathIndex();
    if (shuffleOn)
        pool.refill(*paths);
}

void loadPlaylist(Playlist& playlist, ShufflePool& pool, bool shuffleOn, const PlaylistFiles& files,
                  const QString& chosenFile)
{
    QList<PlaylistEntry> imported;
    try {
        imported = files.ImportPlaylistFile(chosenFile);
    } catch (const AppError&) {
        return;
    }
    // The import has just read every entry's tag block: the names need not read them again.
    reloadPlaylist(playlist, pool, shuffleOn, files, imported);
}
