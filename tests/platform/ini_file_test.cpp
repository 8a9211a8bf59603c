#include "app_error.h"
#include "ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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
