#pragma once

#include "fakes.h"
#include "player.h"
#include "player_over_fakes.h"
#include "playlist.h"
#include "playlist_files.h"
#include "playlist_page.h"
#include "shuffle_pool.h"
#include "window_fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// default.m3u that can be made to refuse its write, counting the writes.
class RefusingFiles : public PlaylistFiles {
public:
    using PlaylistFiles::PlaylistFiles;
    bool refuse = false;
    mutable int saves = 0;
    void SaveDefaultPlaylist(const QStringList& paths) const override
    {
        ++saves;
        if (refuse)
            throw AppError("Cannot create file \"" + defaultPlaylistPath() + "\". Permission denied");
        PlaylistFiles::SaveDefaultPlaylist(paths);
    }
};

// The playlist page over a player over fakes, in a program directory of its own.
class PlaylistPageFixture : public testing::Test, protected PlayerOverFakes<RefusingFiles> {
protected:
    FlagTimerSwitch poll;
    Player player{playerParts(), poll, dir.filePath("auto.ini")};
    PlaylistPage page{{playlist, pool, files, dialogs, player}};

    // A path in the temporary directory; the files need not exist.
    QString track(const QString& name) const { return dir.filePath(name + ".mp3"); }

    // default.m3u with `names` as its tracks, loaded by the rebuild as at start.
    void start(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names)
            paths << track(name);
        files.PlaylistFiles::SaveDefaultPlaylist(paths);
        page.startPlaylist({});
        files.saves = 0;
    }
    QStringList defaultPlaylist() const { return files.readDefaultPlaylist().value_or(QStringList{"<none>"}); }
    QStringList tracks(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths << track(name);
        return paths;
    }
};
