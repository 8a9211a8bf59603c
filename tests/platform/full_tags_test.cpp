#include "cover_cache.h"
#include "full_tags.h"
#include "tag_module.h"
#include "tagged_media.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace TaggedMedia;

QByteArray literal(const char* text, qsizetype size) { return QByteArray(text, size - 1); }
#define BYTES(text) literal(text, sizeof text)

const Cover frontCover{BYTES("\x89PNG\r\n\x1a\n the front cover"), QStringLiteral("image/png"), true};
const Cover otherPicture{BYTES("\xff\xd8\xff the band on stage"), QStringLiteral("image/jpeg"), false};

// One untagged file of each kind, encoded once for all the cases.
class FullTagsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!encoderAvailable())
            return;
        encoded = new QTemporaryDir;
        for (const char* kind : {"mp3", "flac", "ogg", "opus", "m4a"})
            ASSERT_TRUE(encode(encoded->filePath(QStringLiteral("plain.") + kind))) << kind;
    }
    static void TearDownTestSuite()
    {
        delete encoded;
        encoded = nullptr;
    }
    void SetUp() override
    {
        if (!encoded)
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    // A fresh copy of the untagged file of that kind.
    QString fresh(const QString& kind, const QString& name = QStringLiteral("song"))
    {
        const QString path = dir.filePath(name + QLatin1Char('.') + kind);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(encoded->filePath(QStringLiteral("plain.") + kind), path));
        return path;
    }

    static inline QTemporaryDir* encoded = nullptr;
    QTemporaryDir dir;
};

struct Kind {
    const char* name;
    const char* extension;
    std::function<bool(const QString&, const Tags&, const QList<Cover>&)> tag;
    QList<QByteArray> markers;   // what the file must hold for the case to be the one it says
    bool pictureTypes = true;    // MP4 names no front cover: its first picture is the cover
};

const Tags latinTags{QStringLiteral("Caffè ristretto"), QStringLiteral("Zoë Quartet"), QStringLiteral("Mañana"), 7};
const Tags cyrillicTags{QStringLiteral("Песня о тревоге"), QStringLiteral("Оркестр"), QStringLiteral("Утро"), 12};

class FullTagsKinds : public FullTagsTest, public testing::WithParamInterface<std::pair<Kind, Tags>> {};

TEST_P(FullTagsKinds, ReadsTitleArtistAlbumTrackLengthAndFrontCover)
{
    const auto& [kind, tags] = GetParam();
    const QString path = fresh(QString::fromLatin1(kind.extension));
    ASSERT_TRUE(kind.tag(path, tags, kind.pictureTypes ? QList<Cover>{otherPicture, frontCover} : QList<Cover>{frontCover}));
    const QByteArray written = readBytes(path);
    for (const QByteArray& marker : kind.markers)
        ASSERT_TRUE(written.contains(marker)) << "the fixture is not written as its case says: " << marker.toHex().toStdString();

    const std::optional<FullTags> read = readFullTags(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->title, tags.title);
    EXPECT_EQ(read->artist, tags.artist);
    EXPECT_EQ(read->album, tags.album);
    EXPECT_EQ(read->trackNumber, tags.track);
    // Half a second, and the encoder's delay and padding (an MP3 frame at 8 kHz lasts 72 ms).
    EXPECT_GT(read->lengthUs, 400000);
    EXPECT_LT(read->lengthUs, 800000);
    EXPECT_EQ(read->cover, frontCover.data) << "the front cover is chosen over an earlier picture";
    EXPECT_EQ(read->coverMimeType, frontCover.mimeType);

    const std::optional<FullTags> names = readFullTags(path, TagDetail::NamesOnly);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->artist, tags.artist);
    EXPECT_TRUE(names->cover.isEmpty());
}

bool id3v23Latin1(const QString& p, const Tags& t, const QList<Cover>& c)
{
    return tagMp3(p, t, 3, TagLib::String::Latin1, c);
}
bool id3v23Utf16(const QString& p, const Tags& t, const QList<Cover>& c)
{
    return tagMp3(p, t, 3, TagLib::String::UTF16, c);
}
bool id3v24Latin1(const QString& p, const Tags& t, const QList<Cover>& c)
{
    return tagMp3(p, t, 4, TagLib::String::Latin1, c);
}
bool id3v24Utf16(const QString& p, const Tags& t, const QList<Cover>& c)
{
    return tagMp3(p, t, 4, TagLib::String::UTF16, c);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FullTagsKinds,
    testing::Values(
        // The version byte after "ID3"; "Caffè" with è as the one Latin-1 byte E8;
        // a UTF-16 frame: encoding byte 1, then the byte-order mark.
        std::pair{Kind{"Id3v23Latin1", "mp3", id3v23Latin1, {QByteArray("ID3\x03", 4), QByteArray("Caff\xe8", 5)}}, latinTags},
        std::pair{Kind{"Id3v23Utf16", "mp3", id3v23Utf16, {QByteArray("ID3\x03", 4), QByteArray("\x01\xff\xfe", 3)}},
                  cyrillicTags},
        std::pair{Kind{"Id3v24Latin1", "mp3", id3v24Latin1, {QByteArray("ID3\x04", 4), QByteArray("Caff\xe8", 5)}}, latinTags},
        std::pair{Kind{"Id3v24Utf16", "mp3", id3v24Utf16, {QByteArray("ID3\x04", 4), QByteArray("\x01\xff\xfe", 3)}},
                  cyrillicTags},
        std::pair{Kind{"Flac", "flac", tagOther, {"fLaC"}}, cyrillicTags},
        std::pair{Kind{"OggVorbis", "ogg", tagOther, {"\x03vorbis"}}, latinTags},
        std::pair{Kind{"Opus", "opus", tagOther, {"OpusTags"}}, cyrillicTags},
        std::pair{Kind{"M4a", "m4a", tagOther, {"covr"}, false}, latinTags}),
    [](const auto& info) { return std::string(info.param.first.name); });

TEST_F(FullTagsTest, Id3v2ComesBeforeTheId3v1BlockOfTheSameFile)
{
    const QString path = fresh("mp3");
    ASSERT_TRUE(tagMp3(path, {QStringLiteral("A title longer than twenty"), QStringLiteral("Full Artist"), {}, 3}, 4,
                       TagLib::String::UTF8, {}, Tags{QStringLiteral("Short"), QStringLiteral("Old"), {}, 0}));
    ASSERT_TRUE(readBytes(path).right(128).startsWith("TAG"));
    const std::optional<FullTags> read = readFullTags(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->title, QStringLiteral("A title longer than twenty"));
    EXPECT_EQ(read->artist, QStringLiteral("Full Artist"));
}

TEST_F(FullTagsTest, DamagedOrMissingTagsGiveNothingOrWhatIsLeftWithoutFailing)
{
    // An ID3v2 header that claims far more bytes than the file has, and the
    // title frame cut five bytes into its text.
    const QString damaged = fresh("mp3", "damaged");
    ASSERT_TRUE(tagMp3(damaged, latinTags, 4, TagLib::String::UTF8, {frontCover}));
    QByteArray body = readBytes(damaged);
    ASSERT_EQ(body.mid(10, 4), "TIT2");
    body.replace(6, 4, QByteArray("\x7f\x7f\x7f\x7f", 4));
    body.truncate(10 + 10 + 5);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
    }
    const std::optional<FullTags> read = readFullTags(damaged);
    if (read) {
        EXPECT_TRUE(read->cover.isEmpty() || read->cover == frontCover.data);
        EXPECT_NE(read->title, latinTags.title) << "a cut frame is not read as whole";
    }

    const QString garbage = dir.filePath("noise.flac");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, '\x5a'));
    }
    const std::optional<FullTags> noise = readFullTags(garbage);
    EXPECT_TRUE(!noise || (noise->title.isEmpty() && noise->artist.isEmpty()));

    EXPECT_FALSE(readFullTags(dir.filePath("missing.mp3")).has_value());
    EXPECT_FALSE(readFullTags(dir.path() + "/zero" + QChar(0) + "byte.mp3").has_value());
}

// Where the reader looks for its module, and what it says when none opens:
// one line for the whole run, however many files are read after.
TEST_F(FullTagsTest, TheModuleComesFromTheFirstFolderThatHoldsItElseOneLineSaysWhy)
{
    const QString path = fresh("mp3");
    ASSERT_TRUE(tagMp3(path, latinTags, 4, TagLib::String::UTF8, {}));
    const QString empty = dir.filePath("empty");
    const QString broken = dir.filePath("broken");
    ASSERT_TRUE(QDir().mkpath(empty) && QDir().mkpath(broken));
    {
        QFile file(broken + "/corvala-tags.so");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library");
    }
    // A folder any user may write, holding a real module: refused all the same.
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString built = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFile::copy(built + "/corvala-tags.so", shared + "/corvala-tags.so"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const struct {
        const char* name;
        QStringList folders;
        QString said;   // the start of the one line, empty when the tags are read
    } cases[] = {
        {"beside the program", {built, empty}, {}},
        {"in the second folder", {empty, built}, {}},
        {"in no folder", {empty, dir.filePath("absent")},
         "corvala: tags cannot be read: no corvala-tags.so in " + empty + " or " + dir.filePath("absent") + "\n"},
        {"not a library", {broken, built}, "corvala: tags cannot be read: the tag reader could not be loaded: " + broken},
        {"in a folder any user may write", {shared, built},
         "corvala: tags cannot be read: " + shared + " may be written by any user, so it is not loaded\n"},
    };
    for (const auto& c : cases) {
        TagReader reader(c.folders);
        testing::internal::CaptureStderr();
        const std::optional<FullTags> first = reader.read(QFile::encodeName(path), TagDetail::Everything);
        const std::optional<FullTags> second = reader.read(QFile::encodeName(path), TagDetail::NamesOnly);
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        if (c.said.isEmpty()) {
            ASSERT_TRUE(first && second) << c.name;
            EXPECT_EQ(second->title, latinTags.title) << c.name;
            EXPECT_EQ(said, QString()) << c.name;
        } else {
            EXPECT_FALSE(first || second) << c.name;
            EXPECT_TRUE(said.startsWith(c.said)) << c.name << ": " << said.toStdString();
            EXPECT_EQ(said.count('\n'), 1) << c.name << ": " << said.toStdString();
        }
    }
}

TEST(CoverCache, WritesEachPictureOnceUnderItsHashAndGivesItsFileUrl)
{
    QTemporaryDir dir;
    const QString covers = dir.filePath("cache/corvala/covers");
    const QString url = cachedCoverUrl(covers, frontCover.data, frontCover.mimeType);
    const QString file = QUrl(url).toLocalFile();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(frontCover.data, QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(file, covers + "/" + hash + ".png");
    EXPECT_EQ(readBytes(file), frontCover.data);

    const QDateTime written = QFileInfo(file).lastModified();
    EXPECT_EQ(cachedCoverUrl(covers, frontCover.data, frontCover.mimeType), url);
    EXPECT_EQ(QFileInfo(file).lastModified(), written) << "a kept cover is not written again";
    EXPECT_TRUE(cachedCoverUrl(covers, otherPicture.data, otherPicture.mimeType).endsWith(".jpg"));
    EXPECT_EQ(QDir(covers).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(cachedCoverUrl(covers, {}, frontCover.mimeType).isEmpty());
}

TEST(CoverCache, LivesInTheUsersCacheFolder)
{
    qputenv("XDG_CACHE_HOME", "/tmp/corvala-test-cache-home");
    EXPECT_EQ(coverCacheDirectory(), QStringLiteral("/tmp/corvala-test-cache-home/corvala/covers"));
    qunsetenv("XDG_CACHE_HOME");
}

}
