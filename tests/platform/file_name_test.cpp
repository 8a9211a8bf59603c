// File names as bytes: every name turns into its QString and back into the
// same bytes, a valid UTF-8 name reads as Qt reads it, and what Qt lost of a
// name (a dialog's or a folder listing's U+FFFD) is found again on disk.

#include "file_name.h"
#include "player_bus.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct NameCase {
    const char* what;
    QByteArray bytes;
    bool utf8;   // valid UTF-8: read as Qt reads it
};

TEST(FileNameTest, EveryNameTurnsBackIntoItsBytes)
{
    const NameCase cases[] = {
        {"ascii", "/music/a b.mp3", true},
        {"two, three and four bytes", "/m\xc3\xbcsic/\xe2\x82\xac \xf0\x9f\x8e\xb5.mp3", true},
        {"latin-1", "/music/caf\xe9 d\xfcr.mp3", false},
        {"bytes Qt reads as one U+FFFD", "/bad-\xff\xfe-name.mp3", false},
        {"a sequence cut short", "/a\xe2\x82.mp3", false},
        {"a lead byte at the end", "/a\xc3", false},
        {"a stray continuation", "/a\x80\xbf", false},
        {"an overlong slash", "/a\xc0\xaf", false},
        {"an encoded surrogate", "/a\xed\xa0\x80", false},
        {"past U+10FFFF", "/a\xf4\x90\x80\x80\xf5", false},
        {"kept bytes beside valid ones", "/\xe9\xc3\xa9\xe9", false},
        // U+52492's second UTF-16 half falls where kept bytes are held
        {"a character beyond U+FFFF", "/\xf1\x92\x92\x92", true},
        {"kept bytes around one", "/\xf1\xf1\x92\x92\x92\x92", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = FileName::fromBytes(c.bytes);
        EXPECT_EQ(FileName::toBytes(name), c.bytes);
        EXPECT_EQ(FileName::hasKeptBytes(name), !c.utf8);
        if (c.utf8) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        }
        // Shown with U+FFFD where a byte is kept, and nothing else changed.
        const QString shown = FileName::shown(name);
        EXPECT_FALSE(FileName::hasKeptBytes(shown));
        EXPECT_EQ(shown.toUtf8().size() == c.bytes.size(), c.utf8);
        // Across a file URL and across the bus, as the same name.
        const QUrl url = FileName::toUrl(name);
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(FileName::fromUrl(QUrl(url.toString(QUrl::FullyEncoded))), name);
        const QString sent = PlayerBus::toBusText(name);
        EXPECT_EQ(sent.toUtf8(), QString::fromUtf8(sent.toUtf8()).toUtf8());   // valid UTF-8 on the bus
        EXPECT_EQ(PlayerBus::fromBusText(sent), name);
    }
    EXPECT_EQ(FileName::shown(FileName::fromBytes("caf\xe9.mp3")), QString::fromUtf8("caf\xef\xbf\xbd.mp3"));
    EXPECT_EQ(FileName::fromUrl(QUrl("https://example.com/a.mp3")), std::nullopt);
    // A launch line keeps its fields; only the name in it is escaped.
    const QString launch = FileName::fromBytes("5*-1*0*100*0*/m/l\xefste.m3u");
    EXPECT_EQ(PlayerBus::fromBusText(PlayerBus::toBusText(launch)), launch);
}

// A file made by its bytes, in a folder made by its bytes.
void makeFile(const QByteArray& folder, const QByteArray& name)
{
    ASSERT_TRUE(::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST);
    const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
}

TEST(FileNameTest, ANameQtShowedWithReplacementCharactersIsFoundOnDisk)
{
    ByteNamesTemporaryDir dir;
    const QByteArray top = QFile::encodeName(dir.path());
    makeFile(top + "/d\xfcr", "x\xe4.mp3");
    makeFile(top + "/d\xfcr", "x\xe4\xe4.mp3");
    makeFile(top, "plain.mp3");

    // As QFileDialog or QDir give them: Qt's own decoding of the bytes.
    const QString lossy = QFile::decodeName(top + "/d\xfcr/x\xe4.mp3");
    ASSERT_FALSE(FileName::isFile(lossy));
    const QString found = FileName::onDisk(lossy);
    EXPECT_EQ(FileName::toBytes(found), top + "/d\xfcr/x\xe4.mp3");
    EXPECT_TRUE(FileName::isFile(found));
    EXPECT_EQ(FileName::toBytes(FileName::onDisk(QFile::decodeName(top + "/d\xfcr/x\xe4\xe4.mp3"))),
              top + "/d\xfcr/x\xe4\xe4.mp3");

    const QString plain = dir.filePath("plain.mp3");
    EXPECT_EQ(FileName::onDisk(plain), plain);
    const QString nowhere = QFile::decodeName(top + "/gone\xe4.mp3");
    EXPECT_EQ(FileName::onDisk(nowhere), nowhere);
    EXPECT_FALSE(FileName::isFile(FileName::fromBytes(top + "/d\xfcr")));   // a folder is no file
}

}
