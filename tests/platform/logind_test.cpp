#include "captured_warnings.h"
#include "fake_logind.h"
#include "logind_power.h"
#include "logind_sleep_inhibitor.h"
#include "logind_user_linger.h"
#include "private_bus.h"
#include "qt_print.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// logind on a private bus, never the system's.
class LogindTest : public PrivateBusTest {
protected:
    void SetUp() override { serve(logind, FakeLogind::path, FakeLogind::service); }

    // The lock's state within a bounded wait: the bus passes the descriptor's
    // closing on in its own time.
    bool lockHeldAfterWaiting(int n, bool expected)
    {
        QElapsedTimer waited;
        waited.start();
        while (logind.lockHeld(n) != expected && waited.elapsed() < 3000)
            QThread::msleep(10);
        return logind.lockHeld(n);
    }

    FakeLogind logind;
    const QString pid = QString::number(getpid());
};

struct PowerCase {
    PowerAction action;
    const char* check;
    const char* answer;
    QStringList calls;
    const char* told;   // in the standard error; empty for nothing
};

class LogindPowerTest : public LogindTest, public testing::WithParamInterface<PowerCase> {};

TEST_P(LogindPowerTest, AsksFirstAndActsOnlyOnYes)
{
    const PowerCase& c = GetParam();
    logind.canAnswers[c.check] = c.answer;
    CapturedWarnings warnings;
    LogindPower(bus.address).perform(c.action);
    EXPECT_EQ(logind.calls(), c.calls);
    if (*c.told)
        EXPECT_TRUE(warnings.lines.join('\n').contains(QLatin1String(c.told))) << warnings.lines.join('\n').toStdString();
    else
        EXPECT_TRUE(warnings.lines.isEmpty()) << warnings.lines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Actions, LogindPowerTest,
    testing::Values(
        PowerCase{PowerAction::TurnOff, "CanPowerOff", "yes", {"CanPowerOff", "PowerOff false"}, ""},
        PowerCase{PowerAction::Hibernate, "CanHibernate", "yes", {"CanHibernate", "Hibernate false"}, ""},
        PowerCase{PowerAction::Standby, "CanSuspend", "yes", {"CanSuspend", "Suspend false"}, ""},
        PowerCase{PowerAction::Reboot, "CanReboot", "yes", {"CanReboot", "Reboot false"}, ""},
        PowerCase{PowerAction::TurnOff, "CanPowerOff", "challenge", {"CanPowerOff"},
                  "logind answers \"challenge\" to CanPowerOff; the computer is not turned off"},
        PowerCase{PowerAction::Standby, "CanSuspend", "no", {"CanSuspend"},
                  "logind answers \"no\" to CanSuspend; the computer is not suspended"},
        PowerCase{PowerAction::Hibernate, "CanHibernate", "na", {"CanHibernate"}, "\"na\" to CanHibernate"}),
    [](const testing::TestParamInfo<PowerCase>& info) {
        return std::string(info.param.check + 3) + "_" + info.param.answer;
    });

TEST_F(LogindTest, RefusedActionIsToldWithLogindsAnswer)
{
    logind.refused << "Reboot";
    CapturedWarnings warnings;
    LogindPower(bus.address).perform(PowerAction::Reboot);
    EXPECT_EQ(logind.calls(), QStringList({"CanReboot", "Reboot false"}));
    EXPECT_EQ(warnings.lines, QStringList({"corvala: logind refused Reboot (org.freedesktop.DBus.Error.AccessDenied: "
                                           "Permission denied); the computer is not rebooted"}));
}

TEST_F(LogindTest, LogOffEndsThePlayersSessionOrElseItsUsersGraphicalOne)
{
    LogindPower(bus.address).perform(PowerAction::LogOff);
    EXPECT_EQ(logind.calls(), QStringList({"GetSessionByPID " + pid, "Get org.freedesktop.login1.Session Id",
                                           "TerminateSession c7"}));

    FakeLogind outside;
    outside.inSession = false;
    ServerThread other(bus.address, outside, FakeLogind::path, FakeLogind::service);
    server.reset();   // the name goes over to the second fake
    ASSERT_TRUE(other.startServing());
    LogindPower(bus.address).perform(PowerAction::LogOff);
    EXPECT_EQ(outside.calls(), QStringList({"GetSessionByPID " + pid, "GetUserByPID " + pid,
                                            "Get org.freedesktop.login1.User Display", "TerminateSession c2"}));
}

TEST_F(LogindTest, LogOffWithoutAnySessionDoesNothingAndSaysWhy)
{
    logind.inSession = false;
    logind.displaySession = false;
    CapturedWarnings warnings;
    LogindPower(bus.address).perform(PowerAction::LogOff);
    EXPECT_FALSE(logind.calls().join(' ').contains("TerminateSession"));
    ASSERT_EQ(warnings.lines.size(), 1);
    EXPECT_TRUE(warnings.lines[0].contains("does not belong to any known session")) << warnings.lines[0].toStdString();
}

TEST_F(LogindTest, InhibitorHoldsItsLockUntilReleasedOrDestroyed)
{
    {
        LogindSleepInhibitor inhibitor(bus.address);
        inhibitor.hold("Playing the scheduled task of night.m3u");
        inhibitor.hold("a second hold takes no second lock");
        EXPECT_TRUE(inhibitor.holding());
        EXPECT_EQ(logind.calls(), QStringList({"Inhibit sleep Corvala Playing the scheduled task of night.m3u block"}));
        ASSERT_EQ(logind.locks(), 1);
        EXPECT_TRUE(lockHeldAfterWaiting(0, true));
        inhibitor.release();
        EXPECT_FALSE(inhibitor.holding());
        EXPECT_FALSE(lockHeldAfterWaiting(0, false));

        inhibitor.hold("again");
        ASSERT_EQ(logind.locks(), 2);
        EXPECT_TRUE(lockHeldAfterWaiting(1, true));
    }
    EXPECT_FALSE(lockHeldAfterWaiting(1, false));
}

TEST_F(LogindTest, RefusedLockIsToldAndNoneIsHeld)
{
    logind.refused << "Inhibit";
    CapturedWarnings warnings;
    LogindSleepInhibitor inhibitor(bus.address);
    inhibitor.hold("task");
    EXPECT_FALSE(inhibitor.holding());
    ASSERT_EQ(warnings.lines.size(), 1);
    EXPECT_TRUE(warnings.lines[0].contains("Permission denied"));
}

TEST(Logind, NoLogindOnTheBusOrNoBusIsToldAndNothingHappens)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus empty;
    for (const QString& address : {empty.address, QStringLiteral("unix:path=/nonexistent/bus")}) {
        SCOPED_TRACE(address.toStdString());
        CapturedWarnings warnings;
        LogindPower(address).perform(PowerAction::TurnOff);
        LogindSleepInhibitor inhibitor(address);
        inhibitor.hold("task");
        EXPECT_FALSE(inhibitor.holding());
        EXPECT_EQ(warnings.lines.size(), 2);
    }
}

TEST_F(LogindTest, LingerIsTheUsersPropertyAndNoneWhenLogindCannotTell)
{
    logind.lingering = {{1000, false}, {1001, true}};
    EXPECT_EQ(LogindUserLinger(bus.address, 1000).lingers(), false);
    EXPECT_EQ(LogindUserLinger(bus.address, 1001).lingers(), true);
    EXPECT_EQ(logind.calls().mid(0, 2),
              (QStringList{"GetUser 1000", "Get org.freedesktop.login1.User Linger"}));
    // A user logind does not know, and a logind that does not answer.
    EXPECT_EQ(LogindUserLinger(bus.address, 1002).lingers(), std::nullopt);
    logind.unanswered = QStringList{"GetUser"};
    EXPECT_EQ(LogindUserLinger(bus.address, 1000).lingers(), std::nullopt);
}

TEST(Logind, NoLingerWithoutLogindOnTheBusOrWithoutABus)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus empty;
    for (const QString& address : {empty.address, QStringLiteral("unix:path=/nonexistent/bus")})
        EXPECT_EQ(LogindUserLinger(address).lingers(), std::nullopt) << address.toStdString();
}

}
