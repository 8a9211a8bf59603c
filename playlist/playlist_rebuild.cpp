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
        DisplayName name = makeDisplayName(paths->at(i), int(i + 1), true, nowPlaying);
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

void reloadPlaylist(Playlist& playlist, ShufflePool& pool, bool shuffleOn, const PlaylistFiles& files)
{
    const std::optional<QStringList> paths = files.readDefaultPlaylist();
    if (!paths)
        return;
    QStringList names;
    names.reserve(paths->size());
    for (qsizetype i = 0; i < paths->size(); ++i)
        names.append(MakeDisplayName(paths->at(i), int(i + 1), false, {}));
    playlist.setPaths(*paths);
    playlist.setNames(names);
    playlist.followPathIndex();
    if (shuffleOn)
        pool.refill(*paths);
}

void loadPlaylist(Playlist& playlist, ShufflePool& pool, bool shuffleOn, const PlaylistFiles& files,
                  const QString& chosenFile)
{
    try {
        files.ImportPlaylistFile(chosenFile);
    } catch (const AppError&) {
        return;
    }
    reloadPlaylist(playlist, pool, shuffleOn, files);
}
