#include "media_files.h"
#include "playlist_rebuild.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PlaylistRebuild : public testing::Test {
protected:
    QTemporaryDir dir;
    PlaylistFiles files{dir.path()};
    Playlist playlist;

    // Files named "<name>.mp3" in the temporary folder, without a tag.
    QStringList plainFiles(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names) {
            paths.append(dir.filePath(name + ".mp3"));
            MediaFiles::writeBytes(paths.last(), QByteArray(300, '\0'));
        }
        return paths;
    }
};

TEST_F(PlaylistRebuild, RenumbersAfterADeleteAndRenamesThePlayingEntry)
{
    QStringList paths = plainFiles({"one", "two", "three", "four"});
    MediaFiles::writeTagged(paths[2], "Waterloo", "ABBA");
    const QString playing = dir.filePath("playing.mp3");  // missing: its tag cannot be read
    paths.append(playing);
    files.SaveDefaultPlaylist(paths);
    const NowPlaying nowPlaying{playing, "5. Dancing Queen"};
    ASSERT_EQ(rebuildPlaylist(playlist, files, nowPlaying), "5. Dancing Queen");
    playlist.setDisplayIndex(4);

    paths.removeAt(1);
    files.SaveDefaultPlaylist(paths);
    const std::optional<QString> newTitle = rebuildPlaylist(playlist, files, nowPlaying);

    EXPECT_EQ(playlist.paths(), paths);
    EXPECT_EQ(playlist.names(), QStringList({"1. one", "2. ABBA - Waterloo", "3. four", "4. Dancing Queen"}));
    EXPECT_EQ(newTitle, "4. Dancing Queen");
    // The remembered index 4 is past the shorter list: the first entry is current.
    EXPECT_EQ(playlist.displayIndex(), 0);
    EXPECT_EQ(playlist.pathIndex(), 0);
}

TEST_F(PlaylistRebuild, KeepsTheDisplayIndexAndMovesThePathIndexToIt)
{
    const QStringList paths = plainFiles({"a", "b", "c"});
    files.SaveDefaultPlaylist(paths);
    playlist.setPaths(paths);
    playlist.setNames({"x", "y", "z"});
    playlist.setDisplayIndex(2);

    EXPECT_EQ(rebuildPlaylist(playlist, files, {}), std::nullopt);

    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b", "3. c"}));
    EXPECT_EQ(playlist.displayIndex(), 2);
    EXPECT_EQ(playlist.pathIndex(), 2);
}

TEST_F(PlaylistRebuild, EveryLineOfTheDefaultPlaylistBecomesAnEntry)
{
    MediaFiles::writeBytes(files.defaultPlaylistPath(), "/nowhere/Track01.mp3\n\n/nowhere/b.wav");

    EXPECT_EQ(rebuildPlaylist(playlist, files, {}), std::nullopt);

    EXPECT_EQ(playlist.paths(), QStringList({"/nowhere/Track01.mp3", "", "/nowhere/b.wav"}));
    EXPECT_EQ(playlist.names(), QStringList({"1. Track01", "2.", "3. b"}));
    EXPECT_EQ(playlist.displayIndex(), 0);
}

TEST_F(PlaylistRebuild, MissingDefaultPlaylistLeavesBothListsEmpty)
{
    playlist.setPaths({"/a.mp3"});
    playlist.setNames({"1. a"});

    EXPECT_EQ(rebuildPlaylist(playlist, files, {}), std::nullopt);

    EXPECT_TRUE(playlist.paths().isEmpty());
    EXPECT_TRUE(playlist.names().isEmpty());
    EXPECT_EQ(playlist.displayIndex(), -1);
    EXPECT_EQ(playlist.pathIndex(), -1);
}

class PlaylistLoad : public PlaylistRebuild, public testing::WithParamInterface<bool> {};

TEST_P(PlaylistLoad, ImportsTheChosenFileAndMakesItsFirstEntryCurrent)
{
    const bool shuffleOn = GetParam();
    const QStringList paths = plainFiles({"a", "b", "c"});
    const QString chosen = dir.filePath("chosen.m3u");
    MediaFiles::writeBytes(chosen, "#EXTM3U\r\n" + paths[0].toUtf8() + "\r\n/nowhere/x.mp3\r\n" + paths[1].toUtf8() +
                                       "\r\n" + paths[2].toUtf8() + "\r\n");
    playlist.setPaths({"/old/1.mp3", "/old/2.mp3"});
    playlist.setNames({"1. 1", "2. 2"});
    playlist.setPathIndex(1);
    playlist.setDisplayIndex(1);
    ShufflePool pool;
    pool.refill({"", "/old/2.mp3"});

    loadPlaylist(playlist, pool, shuffleOn, files, chosen);

    EXPECT_EQ(playlist.paths(), paths);
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b", "3. c"}));
    EXPECT_EQ(playlist.pathIndex(), 0);
    EXPECT_EQ(playlist.displayIndex(), 0);
    EXPECT_EQ(files.readDefaultPlaylist(), paths);
    EXPECT_EQ(pool.entries(), shuffleOn ? paths : QStringList({"", "/old/2.mp3"}));
}

TEST_P(PlaylistLoad, AFileThatCannotBeOpenedChangesNothing)
{
    files.SaveDefaultPlaylist({"/old/1.mp3"});
    playlist.setPaths({"/old/1.mp3"});
    playlist.setNames({"1. 1"});
    ShufflePool pool;
    pool.refill({""});

    loadPlaylist(playlist, pool, GetParam(), files, dir.filePath("missing.m3u"));

    EXPECT_EQ(playlist.paths(), QStringList({"/old/1.mp3"}));
    EXPECT_EQ(playlist.names(), QStringList({"1. 1"}));
    EXPECT_EQ(pool.entries(), QStringList({""}));
    EXPECT_EQ(MediaFiles::readBytes(files.defaultPlaylistPath()), "/old/1.mp3\r\n");
}

INSTANTIATE_TEST_SUITE_P(Shuffle, PlaylistLoad, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}
