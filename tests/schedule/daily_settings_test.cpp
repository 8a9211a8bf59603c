#include "app_error.h"
#include "daily_settings.h"
#include "ini_file.h"
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DailySettingsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    IniFile ini{dir.filePath("auto.ini")};

    void writeFile(const QByteArray& bytes) { ::writeFile(ini.path(), bytes); }
};

TEST_F(DailySettingsTest, NoSectionGivesThePanelsFirstValuesAndTheMainVolume)
{
    writeFile("[auto2]\r\nmode=3\r\n");
    DailySettings expected;
    expected.targetVolume = 144;
    EXPECT_EQ(readDailySettings(ini, 144), expected);
    EXPECT_EQ(expected.time, QTime(7, 30, 0));
    EXPECT_EQ(expected.powerAction, 0);
}

TEST_F(DailySettingsTest, WrittenInThePanelsOrderAndReadBack)
{
    writeFile("[play]\r\nloop=1\r\n");
    DailySettings daily;
    daily.time = QTime(6, 5, 9);
    daily.days = {false, true, false, true, false, false, false, true};
    daily.playAllTheTime = true;
    daily.playMinutes = 45;
    daily.autoOff = true;
    daily.noticeSeconds = 20;
    daily.targetVolume = 120;
    daily.fadeInMinutes = 2;
    daily.powerAction = 3;
    writeDailySettings(ini, daily);

    QFile in(ini.path());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "[play]\r\nloop=1\r\n[auto]\r\ntime=06:05:09\r\nw0=0\r\nw1=1\r\nw2=0\r\nw3=1\r\nw4=0\r\n"
                            "w5=0\r\nw6=0\r\nw7=1\r\nalong=1\r\nshort=45\r\noff=1\r\nofft=20\r\nvol1=120\r\n"
                            "volt=2\r\nmode=3\r\n");
    EXPECT_EQ(readDailySettings(ini, 0), daily);
}

// A hand-edited value that does not convert keeps the control's first value;
// a flag is on only for exactly "1".
TEST_F(DailySettingsTest, ValuesThatDoNotConvertKeepTheFirstValues)
{
    writeFile("[auto]\ntime=25:99:00\nw2=yes\nw3=1\nalong=true\nshort=abc\nofft=-5\nvol1=loud\nvolt=9999\n"
              "mode=x\n");
    const DailySettings read = readDailySettings(ini, 77);
    EXPECT_EQ(read.time, QTime(7, 30, 0));
    EXPECT_FALSE(read.days[2]);
    EXPECT_TRUE(read.days[3]);
    EXPECT_FALSE(read.playAllTheTime);
    EXPECT_EQ(read.playMinutes, 30);
    EXPECT_EQ(read.noticeSeconds, 0);     // brought into 0 to 600
    EXPECT_EQ(read.targetVolume, 77);
    EXPECT_EQ(read.fadeInMinutes, 600);
    EXPECT_EQ(read.powerAction, 0);
}

TEST_F(DailySettingsTest, TwelveHourTimeIsRead)
{
    writeFile("[auto]\ntime=7:05:00 PM\n");
    EXPECT_EQ(readDailySettings(ini, 0).time, QTime(19, 5, 0));
}

TEST_F(DailySettingsTest, UnwritableFileNamesIt)
{
    IniFile nowhere(dir.filePath("missing/auto.ini"));
    try {
        writeDailySettings(nowhere, DailySettings());
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + nowhere.path());
    }
}

}
