// What a path handed to the media device can open: only the file of that
// name. A path that mpv would read as its standard input ("-"), an address
// ("...://..."), an option or a list of other files is opened as a file, or
// fails; nothing else is ever played.

#include "mpv_media_device.h"
#include "mpv_test_clips.h"

#include "app_error.h"
#include "file_name.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Each clip has its own length, so the length tells which one opened.
constexpr int namedClipMs = 1500;
constexpr int otherClipMs = 3000;

struct PathCase {
    const char* name;     // for the test's name
    QString path;         // handed to the device; relative ones count from the folder
    QString clipAt;       // where a clip of namedClipMs lies, relative to the folder; empty: nowhere
    QByteArray textAt;    // the content of `path` when it is a text file instead
    bool opens;           // the clip at `clipAt` opens; else the open fails
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class MpvMediaPathTest : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        other = dir.filePath(QStringLiteral("other.wav"));
        ASSERT_TRUE(writeToneWav(other, otherClipMs));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString expand(QString text) const { return text.replace(QLatin1String("@OTHER@"), other); }

    ByteNamesTemporaryDir dir;
    QString previous;
    QString other;
    MpvMediaDevice device{MpvMediaDevice::Options{{"ao", "null"}}};
};

TEST_P(MpvMediaPathTest, OpensOnlyTheFileOfThatName)
{
    const PathCase& c = GetParam();
    const QString path = expand(c.path);
    if (!c.clipAt.isEmpty()) {
        // Written under a plain name and renamed by bytes: Qt cannot make a name that is not UTF-8.
        const QString folder = dir.filePath(c.clipAt).section(QLatin1Char('/'), 0, -2);
        ASSERT_TRUE(::mkdir(FileName::toBytes(folder).constData(), 0700) == 0 || errno == EEXIST);
        ASSERT_TRUE(writeToneWav(dir.filePath(QStringLiteral("clip.tmp")), namedClipMs));
        ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("clip.tmp"))).constData(),
                           FileName::toBytes(dir.filePath(c.clipAt)).constData()), 0);
    }
    if (!c.textAt.isEmpty()) {
        QFile file(dir.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(expand(QString::fromUtf8(c.textAt)).toUtf8());
    }

    try {
        device.open(path);
        ASSERT_TRUE(c.opens) << "opened what it does not name, length " << device.length();
        EXPECT_NEAR(device.length(), namedClipMs, 100);
    } catch (const AppError& error) {
        EXPECT_FALSE(c.opens) << error.what();
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Cannot open file \"%1\": ").arg(FileName::shown(path))))
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MpvMediaPathTest,
    testing::Values(
        // mpv's name for its standard input
        PathCase{"dash", "-", "-", {}, true},
        PathCase{"dash_missing", "-", {}, {}, false},
        PathCase{"option", "--ao=pcm", "--ao=pcm", {}, true},
        PathCase{"option_missing", "--start=2", {}, {}, false},
        // addresses: opened as the folders and file they spell, never fetched or made
        PathCase{"address_spelling_a_file", "av://lavfi:sine=duration=3", "av:/lavfi:sine=duration=3", {}, true},
        PathCase{"lavfi_source", "av://lavfi:sine=duration=3", {}, {}, false},
        PathCase{"hex_data", "hex://52494646", {}, {}, false},
        PathCase{"file_address", "file://@OTHER@", {}, {}, false},
        PathCase{"network_address", "http://127.0.0.1:9/clip.wav", {}, {}, false},
        // files and folders that would make mpv open other files
        PathCase{"playlist_inside", "list.mp3", {}, "#EXTM3U\n@OTHER@\n", false},
        PathCase{"edit_list_inside", "cut.mp3", {}, "# mpv EDL v0\n@OTHER@\n", false},
        PathCase{"folder", "clips", "clips/in.wav", {}, false},
        // names that are not UTF-8 reach their file as its bytes
        PathCase{"latin1_name", FileName::fromBytes("caf\xe9.wav"), FileName::fromBytes("caf\xe9.wav"), {}, true},
        PathCase{"latin1_folder", FileName::fromBytes("d\xfcr/\xff\xfe.wav"), FileName::fromBytes("d\xfcr/\xff\xfe.wav"),
                 {}, true},
        PathCase{"latin1_name_missing", FileName::fromBytes("caf\xe9.wav"), QString::fromUtf8("caf\xc3\xa9.wav"), {},
                 false},
        // the system would stop at the zero byte and open other.wav
        PathCase{"zero_byte", QStringLiteral("other.wav") + QChar(0) + QStringLiteral(".mp3"), {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}
