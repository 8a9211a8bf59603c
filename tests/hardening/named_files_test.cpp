// The launch command line and dropped files open only what they name: a
// launch playlist's name is taken as it stands (no shell words, no home
// folder, no wildcard), and a drop gives the dropped files' own paths, however
// they are spelled. What the media device then does with such a path is
// tested in tests/platform/mpv_media_paths_test.cpp.

#include "playlist_window/playlist_page_fixture.h"

#include "dropped_files.h"
#include "file_name.h"
#include "launch_command_line.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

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

TEST_F(NamedFilesTest, ADropOfNamesThatAreNotUtf8GivesTheirBytes)
{
    // As a file manager drops them: each byte that is not UTF-8 percent-escaped in the URL list.
    const QByteArray top = QFile::encodeName(dir.path());
    const QList<QByteArray> names{top + "/caf\xe9.mp3", top + "/bad-\xff\xfe-name.mp3"};
    QByteArray uriList;
    for (const QByteArray& name : names) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        uriList += "file://" + name.toPercentEncoding("/") + "\r\n";
    }
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uriList);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);

    const QStringList dropped = DroppedFiles::take(drop);
    ASSERT_EQ(dropped.size(), 2);
    EXPECT_EQ(FileName::toBytes(dropped[0]), names[0]);
    EXPECT_EQ(FileName::toBytes(dropped[1]), names[1]);
    player.addDroppedFiles(dropped);
    QFile kept(files.defaultPlaylistPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), names[0] + "\r\n" + names[1] + "\r\n");
    EXPECT_EQ(playlist.names(), QStringList({QString::fromUtf8("1. caf\xef\xbf\xbd"),
                                             QString::fromUtf8("2. bad-\xef\xbf\xbd\xef\xbf\xbd-name")}));
}

}
