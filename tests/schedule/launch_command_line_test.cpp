#include "app_error.h"
#include "launch_command_line.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct ParseCase {
    const char* argument;
    LaunchParameters expected;
};

TEST(LaunchCommandLine, ParsesFiveNumbersAndTheRestAsPlaylist)
{
    const ParseCase cases[] = {
        {"45*-1*30*100*0*", {45, -1, 30, 100, 0, ""}},
        {"30*0*60*150*5*/music/Morning.m3u", {30, 0, 60, 150, 5, "/music/Morning.m3u"}},
        {"-1*-1*0*120*0*", {-1, -1, 0, 120, 0, ""}},
        {"+7*2*3*4*5*a*b*c", {7, 2, 3, 4, 5, "a*b*c"}},   // later "*" belong to the playlist
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.argument);
        const LaunchParameters got = parseLaunchCommandLine(QString::fromUtf8(c.argument));
        EXPECT_EQ(got.minutes, c.expected.minutes);
        EXPECT_EQ(got.action, c.expected.action);
        EXPECT_EQ(got.notice, c.expected.notice);
        EXPECT_EQ(got.volume, c.expected.volume);
        EXPECT_EQ(got.fade, c.expected.fade);
        EXPECT_EQ(got.playlist, c.expected.playlist);
    }
}

TEST(LaunchCommandLine, BuiltLineReadsBackAsItsParameters)
{
    const LaunchParameters launches[] = {
        {45, -1, 30, 100, 0, ""},
        {-1, 4, 600, 200, 600, "/music/a*b dir/Morning.m3u"},
        {999999, -1, 0, 0, -3, "relative.m3u"},
    };
    for (const LaunchParameters& launch : launches) {
        const QString line = buildLaunchCommandLine(launch);
        SCOPED_TRACE(line.toStdString());
        const LaunchParameters got = parseLaunchCommandLine(line);
        EXPECT_EQ(std::tie(got.minutes, got.action, got.notice, got.volume, got.fade, got.playlist),
                  std::tie(launch.minutes, launch.action, launch.notice, launch.volume, launch.fade, launch.playlist));
    }
    EXPECT_EQ(buildLaunchCommandLine({30, 0, 60, 150, 5, "/m/x.m3u"}), "30*0*60*150*5*/m/x.m3u");
}

TEST(LaunchCommandLine, ReportsTheFieldThatDoesNotConvert)
{
    const std::pair<const char*, const char*> cases[] = {
        {"45*-1*30*100*x.m3u", "''"},          // only four "*": the fifth field is empty
        {"45**30*100*0*", "''"},
        {"4a*-1*30*100*0*", "'4a'"},
        {" 45*-1*30*100*0*", "' 45'"},
        {"45\n*-1*30*100*0*", "'45\n'"},     // a line end after the digits is no number either
        {"45*-1*30*100*0\r\n*", "'0\r\n'"},
        {"99999999999*0*0*0*0*", "'99999999999'"},
        {"", "''"},
    };
    for (const auto& [argument, field] : cases) {
        SCOPED_TRACE(argument);
        try {
            parseLaunchCommandLine(QString::fromUtf8(argument));
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(field) + " is not a valid integer value");
        }
    }
}

}
