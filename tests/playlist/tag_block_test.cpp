#include "media_files.h"
#include "tag_block.h"

#include <QDir>
#include <QTemporaryDir>

#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct FieldCase {
    const char* name;
    QByteArray titleBytes;
    QString title;
};

class TagBlockField : public testing::TestWithParam<FieldCase> {};

TEST_P(TagBlockField, DecodesTheTitleField)
{
    const FieldCase& c = GetParam();
    const QByteArray block = MediaFiles::tagBlock(c.titleBytes, "Artist");
    const TagBlock tag = parseTagBlock(block.constData());
    EXPECT_EQ(tag.title, c.title);
    EXPECT_EQ(tag.artist, "Artist");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TagBlockField,
    testing::Values(
        FieldCase{"Plain", "Waterloo", "Waterloo"},
        FieldCase{"TrailingSpacesKept", "Waterloo  ", "Waterloo  "},
        FieldCase{"StopsAtTheFirstZero", QByteArray("Water\0loo", 9), "Water"},
        FieldCase{"FullFieldDoesNotRunIntoTheArtist", QByteArray(30, 'x'), QString(30, 'x')},
        FieldCase{"Empty", "", ""},
        FieldCase{"Utf8", "Mot\xc3\xb6rhead", QString::fromUtf8("Mot\xc3\xb6rhead")},
        FieldCase{"Latin1WhenNotUtf8", "Mot\xf6rhead", QString::fromUtf8("Mot\xc3\xb6rhead")},
        // A multi-byte character cut by the 30-byte limit is not valid UTF-8.
        FieldCase{"Utf8CutAtTheLimit", QByteArray(29, 'a') + "\xc3\xb6", QString(29, 'a') + QChar(0xc3)}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(TagBlock, ReadsTheLastBlockOfAFileWithoutLookingAtTheIdentifier)
{
    QTemporaryDir dir;
    const QString tagged = dir.filePath("tagged.mp3");
    MediaFiles::writeTagged(tagged, "Waterloo", "ABBA");
    const QString exact = dir.filePath("exact.mp3");
    QByteArray block = MediaFiles::tagBlock("Title", "Artist");
    block.replace(0, 3, "XYZ");
    MediaFiles::writeBytes(exact, block);

    const TagBlock fromTagged = ReadTagBlock(tagged);
    EXPECT_EQ(fromTagged.title, "Waterloo");
    EXPECT_EQ(fromTagged.artist, "ABBA");
    const TagBlock fromExact = ReadTagBlock(exact);
    EXPECT_EQ(fromExact.title, "Title");
    EXPECT_EQ(fromExact.artist, "Artist");
}

TEST(TagBlock, FilesWithoutABlockOrThatCannotBeReadGiveEmptyFields)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath("short.mp3");
    MediaFiles::writeBytes(shortFile, MediaFiles::tagBlock("Waterloo", "ABBA").mid(1));
    const QString emptyFile = dir.filePath("empty.mp3");
    MediaFiles::writeBytes(emptyFile, {});
    const QString folder = dir.filePath("folder.mp3");
    ASSERT_TRUE(QDir().mkdir(folder));
    QStringList paths{shortFile, emptyFile, folder, dir.filePath("missing.mp3"), QString()};
    const QString locked = dir.filePath("locked.mp3");
    MediaFiles::writeTagged(locked, "Waterloo", "ABBA");
    QFile::setPermissions(locked, {});
    if (!QFile(locked).open(QIODevice::ReadOnly))  // root reads it all the same
        paths.append(locked);

    for (const QString& path : paths) {
        const TagBlock tag = ReadTagBlock(path);
        EXPECT_TRUE(tag.title.isEmpty()) << path.toStdString();
        EXPECT_TRUE(tag.artist.isEmpty()) << path.toStdString();
    }
}

TEST(TagBlock, FifoIsNotWaitedFor)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe.mp3"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return ReadTagBlock(QFile::decodeName(fifo)); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        QFile writer(QFile::decodeName(fifo));   // lets the blocked read end
        writer.open(QIODevice::WriteOnly);
        FAIL() << "reading the tag block of a FIFO blocks";
    }
    EXPECT_TRUE(reading.get().artist.isEmpty());
}

TEST(TagBlock, ReadFileTagTellsAFileFromWhatIsNone)
{
    QTemporaryDir dir;
    const QString tagged = dir.filePath("tagged.mp3");
    MediaFiles::writeTagged(tagged, "Waterloo", "ABBA");
    const QString shortFile = dir.filePath("short.mp3");
    MediaFiles::writeBytes(shortFile, "x");
    ASSERT_TRUE(QDir().mkdir(dir.filePath("folder.mp3")));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.mp3")).constData(), 0600), 0);

    EXPECT_EQ(ReadFileTag(tagged).value_or(TagBlock{}).artist, "ABBA");
    EXPECT_TRUE(ReadFileTag(shortFile).has_value());   // a file, with no tag
    for (const char* none : {"folder.mp3", "pipe.mp3", "missing.mp3"})
        EXPECT_FALSE(ReadFileTag(dir.filePath(none)).has_value()) << none;
    // The system would stop at the zero byte and read tagged.mp3.
    EXPECT_FALSE(ReadFileTag(tagged + QChar(0) + "x").has_value());
}

}
