#include "systemd_service_manager.h"

#include "fake_systemd.h"

#include <gtest/gtest.h>

namespace {

class SystemdServiceManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(fake.start());
    }

    QStringList calls() { return fake.calls(); }

    FakeSystemdOnPrivateBus fake;
    PrivateBus& bus = fake.bus;
};

TEST_F(SystemdServiceManagerTest, OpensTheInstalledUnitAndStopsAndStartsIt)
{
    SystemdServiceManager manager("corvala.service", bus.address);
    ASSERT_TRUE(manager.openManager());
    ASSERT_TRUE(manager.openService());
    EXPECT_EQ(manager.queryState(), ServiceState::Running);
    EXPECT_TRUE(manager.stop());
    EXPECT_TRUE(manager.start());
    EXPECT_TRUE(calls().contains("StopUnit corvala.service"));
    EXPECT_TRUE(calls().contains("StartUnit corvala.service"));
}

TEST_F(SystemdServiceManagerTest, ReportsTheUnitsStateAndRefusesToStopAStoppedOne)
{
    SystemdServiceManager manager("corvala.service", bus.address);
    ASSERT_TRUE(manager.openManager() && manager.openService());
    const std::pair<const char*, ServiceState> cases[] = {
        {"active", ServiceState::Running},          {"activating", ServiceState::StartPending},
        {"deactivating", ServiceState::StopPending}, {"inactive", ServiceState::Stopped},
        {"failed", ServiceState::Stopped},
    };
    for (const auto& [text, state] : cases) {
        fake.setActiveState(QString::fromLatin1(text));
        EXPECT_EQ(manager.queryState(), state) << text;
    }
    EXPECT_FALSE(manager.stop());
    EXPECT_FALSE(calls().contains("StopUnit corvala.service"));
}

TEST_F(SystemdServiceManagerTest, UnitWithoutAUnitFileDoesNotOpen)
{
    SystemdServiceManager manager("other.service", bus.address);
    ASSERT_TRUE(manager.openManager());
    EXPECT_FALSE(manager.openService());
    EXPECT_FALSE(manager.start());
    EXPECT_EQ(manager.queryState(), std::nullopt);
}

TEST(SystemdServiceManager, NoManagerOnTheBusOrNoBusDoesNotOpen)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus empty;
    EXPECT_FALSE(SystemdServiceManager("corvala.service", empty.address).openManager());
    EXPECT_FALSE(SystemdServiceManager("corvala.service", "unix:path=/nonexistent/bus").openManager());
}

}
