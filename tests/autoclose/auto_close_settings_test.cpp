#include "auto_close_settings.h"
#include "captured_warnings.h"
#include "ini_file.h"
#include "qt_print.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AutoCloseSettingsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    IniFile settings{dir.filePath("auto.ini")};

    void writeSection(const QByteArray& lines)
    {
        QFile file(settings.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[play]\r\nloop=1\r\n[auto2]\r\n" + lines);
    }
    AutoCloseControls read(QStringList* warnings = nullptr)
    {
        CapturedWarnings captured;
        AutoCloseControls controls = readAutoCloseSettings(settings);
        if (warnings)
            *warnings = CapturedWarnings::lines;
        return controls;
    }
};

TEST_F(AutoCloseSettingsTest, MissingKeysGiveTheFirstValues)
{
    QStringList warnings;
    EXPECT_EQ(read(&warnings), AutoCloseControls{});
    EXPECT_EQ(AutoCloseControls{}, (AutoCloseControls{false, 0, true, QTime(12, 0, 0), "30", "30"}));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(AutoCloseSettingsTest, ReadsEveryKeyIntoItsControl)
{
    struct Case {
        QByteArray lines;
        AutoCloseControls expected;
    };
    const Case cases[] = {
        {"mode=3\r\nrb=rb1\r\ntime=22:15:30\r\ncount=45\r\nnot=20\r\n", {false, 3, true, {22, 15, 30}, "45", "20"}},
        {"mode=-1\r\nrb=rb2\r\ntime=7:05:00 PM\r\n", {false, -1, false, {19, 5, 0}, "30", "30"}},
        {"rb=RB1\r\n", {false, 0, false, {12, 0, 0}, "30", "30"}},   // only exactly "rb1"
        // Within the boxes' ranges; a mode with no entry selects none.
        {"mode=5\r\ncount=9999\r\nnot=-3\r\n", {false, -1, true, {12, 0, 0}, "600", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.constData());
        writeSection(c.lines);
        EXPECT_EQ(read(), c.expected);
    }
}

TEST_F(AutoCloseSettingsTest, ValueThatDoesNotConvertKeepsTheFirstValueAndIsNamed)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"mode=x", "mode=x"}, {"time=25:61:00", "time=25:61:00"}, {"time=", "time="},
        {"count=abc", "count=abc"}, {"count=", "count="}, {"not=1.5", "not=1.5"},
    };
    for (const auto& [line, named] : cases) {
        SCOPED_TRACE(line.constData());
        writeSection(line + "\r\n");
        QStringList warnings;
        EXPECT_EQ(read(&warnings), AutoCloseControls{});
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(QLatin1String(named))) << warnings[0].toStdString();
    }
}

TEST_F(AutoCloseSettingsTest, WritesTheKeysInOrderAndKeepsTheRestOfTheFile)
{
    writeSection("mode=1\r\n");
    writeAutoCloseSettings(settings, {true, 4, false, QTime(6, 5, 4), "15", "0"});
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "[play]\r\nloop=1\r\n[auto2]\r\nmode=4\r\nrb=rb2\r\ntime=06:05:04\r\ncount=15\r\nnot=0\r\n");
    EXPECT_EQ(read(), (AutoCloseControls{false, 4, false, QTime(6, 5, 4), "15", "0"}));
}

}
