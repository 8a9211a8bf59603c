#include "player_environment.h"

#include <gtest/gtest.h>

namespace {

QProcessEnvironment environmentOf(const QStringList& lines)
{
    QProcessEnvironment environment;
    for (const QString& line : lines)
        environment.insert(line.section('=', 0, 0), line.section('=', 1));
    return environment;
}

struct EnvironmentCase {
    const char* name;
    QStringList own;
    std::optional<QStringList> manager;
    bool withoutWindow;
    QStringList expected;   // the display variables, XDG_RUNTIME_DIR and QT_QPA_PLATFORM the player gets
    const char* said;
};

class PlayerEnvironmentTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(PlayerEnvironmentTest, DisplayFromTheManagerElseFromTheService)
{
    const EnvironmentCase& c = GetParam();
    const PlayerEnvironment got = playerEnvironment(environmentOf(c.own + QStringList{"HOME=/home/u"}), c.manager,
                                                    c.withoutWindow);
    QStringList display;
    for (const QString& name : displayVariableNames() + QStringList{"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"})
        if (got.variables.contains(name))
            display << name + '=' + got.variables.value(name);
    EXPECT_EQ(display, c.expected);
    EXPECT_EQ(got.variables.value("HOME"), "/home/u") << "the rest of the environment is kept";
    EXPECT_TRUE(got.display.contains(QString::fromLatin1(c.said))) << got.display.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerEnvironmentTest,
    testing::Values(
        // The service's own variables are a snapshot of an older login: the
        // manager's current ones win, all three together.
        EnvironmentCase{"ManagerDisplayWins", {"DISPLAY=:1", "XAUTHORITY=/a"}, QStringList{"DISPLAY=:2", "XAUTHORITY=/b"},
                        false, {"DISPLAY=:2", "XAUTHORITY=/b"}, "DISPLAY=:2 of the user manager's"},
        EnvironmentCase{"ManagerWaylandWins", {"DISPLAY=:1", "XAUTHORITY=/a"}, QStringList{"WAYLAND_DISPLAY=wayland-0"},
                        false, {"WAYLAND_DISPLAY=wayland-0"}, "WAYLAND_DISPLAY=wayland-0 of the user manager's"},
        EnvironmentCase{"ManagerGivesAllThree", {}, QStringList{"PATH=/bin", "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-1",
                                                                "XAUTHORITY=/run/user/1000/xauth"},
                        false, {"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-1", "XAUTHORITY=/run/user/1000/xauth"},
                        "DISPLAY=:0 WAYLAND_DISPLAY=wayland-1 of the user manager's"},
        // A relative Wayland socket lies in the manager's runtime folder when
        // it names one, else in the one it gave the service.
        EnvironmentCase{"WaylandWithManagerRuntime", {"XDG_RUNTIME_DIR=/run/user/1000"},
                        QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/run/user/1001"}, false,
                        {"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/run/user/1001"}, "of the user manager's"},
        EnvironmentCase{"WaylandWithOwnRuntime", {"XDG_RUNTIME_DIR=/run/user/1000"},
                        QStringList{"WAYLAND_DISPLAY=wayland-0"}, false,
                        {"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/run/user/1000"}, "of the user manager's"},
        EnvironmentCase{"RuntimeWithoutDisplayIgnored", {"DISPLAY=:1", "XDG_RUNTIME_DIR=/run/user/1000"},
                        QStringList{"XDG_RUNTIME_DIR=/elsewhere"}, false,
                        {"DISPLAY=:1", "XDG_RUNTIME_DIR=/run/user/1000"}, "of the service's"},
        // An XAUTHORITY of the service's own never goes with the manager's display.
        EnvironmentCase{"StrayAuthorityDropped", {"XAUTHORITY=/stale"}, QStringList{"DISPLAY=:0"}, false,
                        {"DISPLAY=:0"}, "of the user manager's"},
        EnvironmentCase{"EmptyDisplayIsNone", {"DISPLAY=:1"}, QStringList{"DISPLAY=", "XAUTHORITY=/b"}, false,
                        {"DISPLAY=:1"}, "DISPLAY=:1 of the service's"},
        // Nor does the manager's XAUTHORITY go with the service's display.
        EnvironmentCase{"ManagerWithoutDisplay", {"DISPLAY=:1", "XAUTHORITY=/a"}, QStringList{"XAUTHORITY=/b"}, false,
                        {"DISPLAY=:1", "XAUTHORITY=/a"}, "DISPLAY=:1 of the service's"},
        EnvironmentCase{"NoManagerOwnDisplay", {"WAYLAND_DISPLAY=wayland-0"}, std::nullopt, false,
                        {"WAYLAND_DISPLAY=wayland-0"}, "of the service's"},
        EnvironmentCase{"NoneAnywhere", {}, QStringList{"PATH=/bin"}, false, {}, "no display"},
        EnvironmentCase{"NoManager", {}, std::nullopt, false, {}, "no display"},
        EnvironmentCase{"WithoutWindow", {}, QStringList{"DISPLAY=:0"}, true, {"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"},
                        "without a window"},
        // A companion started by a windowless player inherits its offscreen
        // choice: a later first start is not held to it; another choice stays.
        EnvironmentCase{"InheritedOffscreenDropped", {"QT_QPA_PLATFORM=offscreen"}, QStringList{"DISPLAY=:0"}, false,
                        {"DISPLAY=:0"}, "of the user manager's"},
        EnvironmentCase{"OtherPlatformKept", {"DISPLAY=:1", "QT_QPA_PLATFORM=xcb"}, std::nullopt, false,
                        {"DISPLAY=:1", "QT_QPA_PLATFORM=xcb"}, "of the service's"},
        EnvironmentCase{"RetryStaysWithoutWindow", {"QT_QPA_PLATFORM=offscreen"}, std::nullopt, true,
                        {"QT_QPA_PLATFORM=offscreen"}, "without a window"}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.name); });

}
