#pragma once

#include "display_name.h"
#include "playlist.h"
#include "playlist_files.h"
#include "shuffle_pool.h"

#include <QString>
#include <optional>

// The rebuild (`bt4Click`): reloads the path list from default.m3u, names every
// entry afresh (current-file rule on), restores the display list's current
// index (the first entry when the list has become shorter) and makes the path
// list's index follow it. An unreadable default.m3u leaves both lists empty.
// Returns the new title text when the current-file rule renamed the playing
// entry; the caller shows it on the title line.
std::optional<QString> rebuildPlaylist(Playlist& playlist, const PlaylistFiles& files, const NowPlaying& nowPlaying);

// The rest of "Load from ..." once the file is imported, and all of a
// cancelled one: reloads the path list from default.m3u, names the entries
// without the current-file rule, makes the first entry current in both lists
// and, while shuffle is on, refreshes the pool. Tag blocks already read for
// the same paths in the same order (`known`) are used instead of reading them again.
void reloadPlaylist(Playlist& playlist, ShufflePool& pool, bool shuffleOn, const PlaylistFiles& files,
                    const QList<PlaylistEntry>& known = {});

// "Load from ...": imports the chosen file into default.m3u, reloads the path
// list from it, names the entries without the current-file rule, makes the
// first entry current in both lists and, while shuffle is on, refreshes the
// pool. Silent on any error; when the import fails the lists, the pool and
// default.m3u stay as they were.
void loadPlaylist(Playlist& playlist, ShufflePool& pool, bool shuffleOn, const PlaylistFiles& files,
                  const QString& chosenFile);
