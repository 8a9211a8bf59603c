// The launch command line and dropped files open only what they name: a
// launch playlist's name is taken as it stands (no shell words, no home
// folder, no wildcard), and a drop gives the dropped files' own paths, however
// they are spelled. What the media device then does with such a path is
// tested in tests/platform/mpv_media_paths_test.cpp.

#include "playlist/playlist_page_fixture.h"

#include "dropped_files.h"
#include "launch_command_line.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

class NamedFilesTest : public PlaylistPageFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    void write(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString previous;
};

TEST_F(NamedFilesTest, TheLaunchPlaylistIsTheFileOfThatName)
{
    const QString name = QStringLiteral("~/$HOME/`touch gone`/*.m3u");
    write(name, "chosen.mp3\r\n");
    write(QStringLiteral("~/$HOME/`touch gone`/chosen.mp3"), "x");
    // What a shell would make of the name instead.
    write(QStringLiteral("~/$HOME/`touch gone`/other.m3u"), "other.mp3\r\n");
    write(QStringLiteral("~/$HOME/`touch gone`/other.mp3"), "x");

    const LaunchParameters launch = parseLaunchCommandLine(QStringLiteral("1*-1*0*100*0*") + name);
    EXPECT_EQ(launch.playlist, name);
    page.startPlaylist(launch.playlist);

    EXPECT_EQ(defaultPlaylist(), QStringList{dir.filePath(QStringLiteral("~/$HOME/`touch gone`/chosen.mp3"))});
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));
}

TEST_F(NamedFilesTest, ADropGivesTheDroppedFilesAsTheyAreNamed)
{
    const QStringList names{"-", "--ao=pcm", "$(touch gone).mp3", "a b*.wav", "http:"};
    QList<QUrl> urls;
    QStringList paths;
    for (const QString& name : names) {
        write(name, "x");
        paths << dir.filePath(name);
        urls << QUrl::fromLocalFile(dir.filePath(name));
    }
    QMimeData data;
    data.setUrls(urls);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);

    const QStringList dropped = DroppedFiles::take(drop);
    EXPECT_EQ(dropped, paths);
    player.addDroppedFiles(dropped);
    EXPECT_EQ(defaultPlaylist(), paths);
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));
}

}
