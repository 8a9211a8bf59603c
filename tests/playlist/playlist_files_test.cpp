#include "app_error.h"
#include "file_name.h"
#include "media_files.h"
#include "playlist_files.h"
#include "test_files.h"
#include "write_blocker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PlaylistFilesTest : public testing::Test {
protected:
    ByteNamesTemporaryDir dir;
    PlaylistFiles files{dir.path()};

    QByteArray defaultBytes() const { return MediaFiles::readBytes(files.defaultPlaylistPath()); }
};

TEST_F(PlaylistFilesTest, WritesEveryLineWithCrLfAndAnEmptyPlaylistAsAnEmptyFile)
{
    EXPECT_EQ(files.defaultPlaylistPath(), dir.path() + "/default.m3u");
    const QStringList paths{"/music/a.mp3", QString::fromUtf8("/music/\xc3\xa9t\xc3\xa9.mp3"), "relative b.wma"};

    files.SaveDefaultPlaylist(paths);
    EXPECT_EQ(defaultBytes(), "/music/a.mp3\r\n/music/\xc3\xa9t\xc3\xa9.mp3\r\nrelative b.wma\r\n");
    EXPECT_EQ(files.readDefaultPlaylist(), paths);

    files.SaveDefaultPlaylist({});
    EXPECT_EQ(defaultBytes(), QByteArray());
    EXPECT_EQ(files.readDefaultPlaylist(), QStringList());

    const QString chosen = dir.filePath("mine.mp3.txt");
    EXPECT_TRUE(files.savePlaylist(chosen, paths));
    EXPECT_EQ(MediaFiles::readBytes(chosen), "/music/a.mp3\r\n/music/\xc3\xa9t\xc3\xa9.mp3\r\nrelative b.wma\r\n");
}

struct LineEndCase {
    const char* name;
    QByteArray bytes;
    QStringList entries;
};

class DefaultPlaylistLines : public PlaylistFilesTest, public testing::WithParamInterface<LineEndCase> {};

TEST_P(DefaultPlaylistLines, EveryLineIsAnEntryWhateverItsEnd)
{
    MediaFiles::writeBytes(files.defaultPlaylistPath(), GetParam().bytes);
    EXPECT_EQ(files.readDefaultPlaylist(), GetParam().entries);
}

const QStringList twoMissing{"/nowhere/a.mp3", "/nowhere/b.mp3"};

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPlaylistLines,
    testing::Values(
        LineEndCase{"CrLf", "/nowhere/a.mp3\r\n/nowhere/b.mp3\r\n", twoMissing},
        LineEndCase{"Lf", "/nowhere/a.mp3\n/nowhere/b.mp3\n", twoMissing},
        LineEndCase{"NoLastLineEnd", "/nowhere/a.mp3\r\n/nowhere/b.mp3", twoMissing},
        LineEndCase{"EmptyLinesAndCommentsAreEntries", "#EXTM3U\r\n\r\n/nowhere/a.mp3\r\n",
                    {"#EXTM3U", "", "/nowhere/a.mp3"}}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return info.param.name; });

TEST_F(PlaylistFilesTest, MissingDefaultPlaylistReadsAsNothing)
{
    EXPECT_EQ(files.readDefaultPlaylist(), std::nullopt);
}

TEST_F(PlaylistFilesTest, ImportKeepsOnlyTheLinesThatNameExistingFiles)
{
    const QString song = dir.filePath("song.mp3");
    MediaFiles::writeBytes(song, "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mp3"));
    const QString chosen = dir.filePath("chosen.m3u");
    MediaFiles::writeBytes(chosen, "#EXTM3U\r\n" + song.toUtf8() + "\r\n" + dir.filePath("missing.mp3").toUtf8() +
                                       "\r\n\r\n" + dir.filePath("folder.mp3").toUtf8() + "\n " + song.toUtf8());

    files.ImportPlaylistFile(chosen);

    // " <song>" has a leading blank: lines are not trimmed, so it names no file.
    EXPECT_EQ(defaultBytes(), song.toUtf8() + "\r\n");
}

TEST_F(PlaylistFilesTest, ALineWithAZeroByteNamesNoFile)
{
    // The system would end the name at the zero byte, at a file that exists.
    const QString song = dir.filePath("song.mp3");
    MediaFiles::writeBytes(song, "x");
    const QString chosen = dir.filePath("chosen.m3u");
    MediaFiles::writeBytes(chosen, song.toUtf8() + QByteArray("\0.wav\r\n", 7) + song.toUtf8() + "\r\n");

    EXPECT_EQ(files.playlistEntries(chosen), QStringList{song});
    files.ImportPlaylistFile(chosen);
    EXPECT_EQ(defaultBytes(), song.toUtf8() + "\r\n");
}

TEST_F(PlaylistFilesTest, ImportTakesRelativeNamesFromThePlaylistsFolder)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(dir.path()).mkdir("lists"));
    MediaFiles::writeBytes(dir.filePath("lists/here.mp3"), "x");
    MediaFiles::writeBytes(elsewhere.filePath("cwd.mp3"), "x");
    const QString chosen = dir.filePath("lists/chosen.m3u");
    MediaFiles::writeBytes(chosen, "here.mp3\r\ncwd.mp3\r\n");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    files.ImportPlaylistFile(chosen);

    QDir::setCurrent(before);
    EXPECT_EQ(defaultBytes(), dir.filePath("lists/here.mp3").toUtf8() + "\r\n");
}

TEST_F(PlaylistFilesTest, ImportOfAFileThatCannotBeOpenedThrowsAndWritesNothing)
{
    files.SaveDefaultPlaylist({"/music/old.mp3"});
    for (const QString& chosen : {dir.filePath("missing.m3u"), dir.path()}) {
        try {
            files.ImportPlaylistFile(chosen);
            ADD_FAILURE() << "no error for " << chosen.toStdString();
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith("Cannot open file \"" + chosen + "\". ")) << error.what();
        }
        EXPECT_EQ(defaultBytes(), "/music/old.mp3\r\n");
    }
}

TEST_F(PlaylistFilesTest, SaveIntoAFolderThatCannotExistThrowsCannotCreateFile)
{
    // A regular file as the program directory: fails for every user, root included.
    const QString blocker = dir.filePath("blocker");
    MediaFiles::writeBytes(blocker, "not a folder");
    const PlaylistFiles blocked(blocker);

    try {
        blocked.SaveDefaultPlaylist({"/music/a.mp3"});
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "Cannot create file \"" + blocker + "/default.m3u\". Not a directory");
    }
    EXPECT_FALSE(blocked.savePlaylist(blocker + "/chosen.m3u", {"/music/a.mp3"}));
}

TEST_F(PlaylistFilesTest, AFailedSaveThrowsAndKeepsTheOldFile)
{
    const QString programDir = dir.filePath("program");
    ASSERT_TRUE(QDir().mkdir(programDir));
    const PlaylistFiles blocked(programDir);
    blocked.SaveDefaultPlaylist({"/music/old.mp3"});
    int stopped = 0;
    for (const auto way : {WriteBlocker::Way::FileSizeLimit, WriteBlocker::Way::ReadOnlyFolder}) {
        SCOPED_TRACE(int(way));
        const WriteBlocker blocker(way, programDir);
        if (!blocker.stopsWrites())
            continue;   // a read-only folder does not stop root; the size limit stops everyone
        ++stopped;
        try {
            blocked.SaveDefaultPlaylist({"/music/new.mp3"});
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), "Cannot create file \"" + programDir + "/default.m3u\". " + blocker.reason());
        }
        EXPECT_EQ(MediaFiles::readBytes(blocked.defaultPlaylistPath()), "/music/old.mp3\r\n");
        EXPECT_FALSE(blocked.savePlaylist(programDir + "/chosen.m3u", {"/music/a.mp3"}));
    }
    EXPECT_GE(stopped, 1);
    EXPECT_EQ(QDir(programDir).entryList(QDir::Files), QStringList({"default.m3u"}));   // no temporary file left
}

}

namespace {

// A file made by its bytes, its folder too: Qt cannot make a name that is not UTF-8.
void makeByBytes(const QByteArray& path, const QByteArray& content = {})
{
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    ASSERT_TRUE(::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, content.constData(), content.size()), content.size());
    ::close(fd);
}

TEST_F(PlaylistFilesTest, NamesThatAreNotUtf8AreReadAndWrittenBackByteForByte)
{
    const QByteArray top = QFile::encodeName(dir.path());
    const QByteArray cafe = top + "/caf\xe9.mp3";
    const QByteArray inner = top + "/d\xfcr/\xff\xfe.mp3";
    const QByteArray uber = top + "/\xc3\xbc" "ber.mp3";   // a UTF-8 name
    for (const QByteArray& file : {cafe, inner, uber})
        makeByBytes(file);
    // An old player's Latin-1 playlist, itself named in Latin-1: relative and
    // absolute lines by their bytes, a line whose Latin-1 letters name the
    // UTF-8 file, and one that names nothing either way.
    const QByteArray playlist = top + "/l\xefste.m3u";
    makeByBytes(playlist, "caf\xe9.mp3\r\n" + inner + "\r\n\xfc" "ber.mp3\r\ngone\xe9.mp3\r\n");

    const QStringList entries = files.playlistEntries(FileName::fromBytes(playlist));
    QList<QByteArray> named;
    for (const QString& entry : entries)
        named << FileName::toBytes(entry);
    EXPECT_EQ(named, QList<QByteArray>({cafe, inner, uber}));

    const QList<PlaylistEntry> imported = files.ImportPlaylistFile(FileName::fromBytes(playlist));
    EXPECT_EQ(imported.size(), 3);
    EXPECT_EQ(defaultBytes(), cafe + "\r\n" + inner + "\r\n" + uber + "\r\n");
    // The next start reads the same names, and writes them back unchanged.
    const std::optional<QStringList> read = files.readDefaultPlaylist();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, entries);
    files.SaveDefaultPlaylist(*read);
    EXPECT_EQ(defaultBytes(), cafe + "\r\n" + inner + "\r\n" + uber + "\r\n");

    try {
        files.playlistEntries(FileName::fromBytes(top + "/gone\xe9.m3u"));
        ADD_FAILURE() << "a missing playlist was read";
    } catch (const AppError& error) {
        // Named as the user reads it.
        EXPECT_TRUE(error.message().contains(QString::fromUtf8("gone\xef\xbf\xbd.m3u"))) << error.what();
    }
}

}
