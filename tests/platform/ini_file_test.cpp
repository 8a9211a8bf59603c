#include "app_error.h"
#include "ini_file.h"
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path) { return readFile(path); }
void writeBytes(const QString& path, const QByteArray& bytes) { writeFile(path, bytes); }

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("auto.ini"));
    EXPECT_EQ(ini.readString("play", "loop", "0"), "0");
    writeBytes(ini.path(), "[auto2]\nmode=3\n");
    EXPECT_EQ(ini.readString("play", "loop", "0"), "0");
    EXPECT_EQ(ini.readString("auto2", "time", "12:00:00"), "12:00:00");
    EXPECT_EQ(ini.readString("AUTO2", "Mode", "0"), "3");
}

TEST(IniFile, WriteCreatesWhatIsMissingAndKeepsEveryOtherLine)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("auto.ini"));
    ini.writeString("play", "rando", "1");
    EXPECT_EQ(contents(ini.path()), "[play]\r\nrando=1\r\n");

    writeBytes(ini.path(), "; kept\n[Play]\nLOOP = 0\n\n[auto]\nw1=1\n");
    ini.writeString("play", "loop", "1");
    ini.writeString("play", "rando", "0");
    ini.writeString("auto2", "rb", "rb2");
    EXPECT_EQ(contents(ini.path()),
              "; kept\r\n[Play]\r\nloop=1\r\nrando=0\r\n\r\n[auto]\r\nw1=1\r\n[auto2]\r\nrb=rb2\r\n");
    EXPECT_EQ(ini.readString("play", "loop", "0"), "1");
}

TEST(IniFile, RefusedWriteRaisesAndKeepsTheFile)
{
    QTemporaryDir dir;
    // A file where the directory should be refuses every write, also for root.
    writeBytes(dir.filePath("notadir"), "x");
    IniFile ini(dir.filePath("notadir/auto.ini"));
    try {
        ini.writeString("play", "loop", "1");
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + dir.filePath("notadir/auto.ini"));
    }
    EXPECT_EQ(contents(dir.filePath("notadir")), "x");
}

}

namespace {

// Outside a batch every read sees the file as it is now; inside one the file
// is read once for every IniFile of its path, and a write keeps what it wrote.
TEST(IniFile, ABatchReadsTheFileOnce)
{
    QTemporaryDir dir;
    const IniFile first(dir.filePath("auto.ini"));
    const IniFile second(first.path());
    writeBytes(first.path(), "[play]\nloop=1\nrando=0\n[auto2]\nmode=3\n");
    quint64 before = IniFile::loads();
    EXPECT_EQ(first.readString("play", "loop", "0"), "1");
    writeBytes(first.path(), "[play]\nloop=0\nrando=0\n[auto2]\nmode=3\n");   // another program's change
    EXPECT_EQ(first.readString("play", "loop", "1"), "0");
    EXPECT_EQ(IniFile::loads() - before, 2u);

    {
        const IniFile::Batch batch(first.path());
        const IniFile::Batch nested(first.path());
        before = IniFile::loads();
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(first.readString("play", "loop", "1"), "0");
            EXPECT_EQ(second.readString("auto2", "mode", "0"), "3");
        }
        first.writeString("play", "rando", "1");
        EXPECT_EQ(second.readString("play", "rando", "0"), "1");
        EXPECT_EQ(IniFile::loads() - before, 1u);
        EXPECT_EQ(contents(first.path()), "[play]\r\nloop=0\r\nrando=1\r\n[auto2]\r\nmode=3\r\n");
        // Another file is not in the batch.
        const IniFile other(dir.filePath("other.ini"));
        EXPECT_EQ(other.readString("play", "loop", "none"), "none");
        EXPECT_EQ(IniFile::loads() - before, 2u);
    }
    writeBytes(first.path(), "[play]\nloop=7\n");
    EXPECT_EQ(second.readString("play", "loop", "0"), "7");
}

// A missing file stays missing for the batch until a write makes it.
TEST(IniFile, ABatchOverAMissingFileKeepsItsFirstWrite)
{
    QTemporaryDir dir;
    const IniFile ini(dir.filePath("auto.ini"));
    const IniFile::Batch batch(ini.path());
    EXPECT_EQ(ini.readString("play", "loop", "none"), "none");
    ini.writeString("play", "loop", "1");
    EXPECT_EQ(ini.readString("play", "loop", "none"), "1");
    EXPECT_EQ(contents(ini.path()), "[play]\r\nloop=1\r\n");
}

}
