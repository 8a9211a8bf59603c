#include "launch_title.h"
#include "qt_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LaunchTitleTest, TheFirstTickedWholeLineOfTheLaunchGivesTheTitle)
{
    QTemporaryDir dir;
    QFile out(dir.filePath("autoplay.dat"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Disabled*07:30:00*EveryDay********30*-1*30*120*5*/m/wake.m3u*Unticked\r\n"
              "Enabled*07:30:00*EveryDay********30*-1*30*120*5*/m/wake.m3u*Wake up\r\n"
              "Enabled*08:00:00**Mon*******30*-1*30*120*5*/m/wake.m3u*Same launch later\r\n"
              "Enabled*09:00:00*EveryDay********-1*-1*30*100*0**Default list*with a star\r\n");
    out.close();
    const QList<std::pair<QString, QString>> cases = {
        {"30*-1*30*120*5*/m/wake.m3u", "Wake up"},
        {"-1*-1*30*100*0*", "Default list*with a star"},
        {"30*-1*30*121*5*/m/wake.m3u", ""},   // typed by hand, or the daily auto-play
    };
    for (const auto& [line, title] : cases)
        EXPECT_EQ(launchTaskTitle(dir.path(), line), title) << line.toStdString();
    EXPECT_EQ(launchTaskTitle(dir.filePath("missing"), cases[0].first), "");
}

}
