#include "companion_service.h"
#include "fakes.h"

#include <gtest/gtest.h>

namespace {

class CompanionServiceTest : public testing::Test {
protected:
    FakeServiceManager manager;
    FakeShell shell;
    FakeWaiter waiter;
    CompanionService service{manager, shell, waiter, "/opt/corvala"};

    void SetUp() override { waiter.log = &manager.log; }
};

TEST_F(CompanionServiceTest, InstallerRunsOncePerFailedOpen)
{
    struct Case {
        bool managerOpens, serviceOpens;
        int installs;
    };
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, false, 2}, Case{false, true, 2}}) {
        FakeServiceManager m;
        FakeShell s;
        m.managerOpens = c.managerOpens;
        m.serviceOpens = c.serviceOpens;
        CompanionService companion(m, s, waiter, "/opt/corvala");
        companion.connect();
        EXPECT_EQ(s.started, QStringList(c.installs, "/opt/corvala/corvala-service -install"));

        // After an install the restarts of this run do nothing.
        m.log.clear();
        companion.RestartCompanionService();
        EXPECT_EQ(m.log.isEmpty(), c.installs > 0);
    }
}

TEST_F(CompanionServiceTest, RestartWaitsForTheStopThenStartsWithoutFurtherPauses)
{
    service.connect();
    manager.log.clear();
    manager.states = {ServiceState::StopPending, ServiceState::StopPending, ServiceState::Stopped,
                      ServiceState::StartPending, ServiceState::StartPending, ServiceState::Running};
    service.RestartCompanionService();
    EXPECT_EQ(manager.log, QStringList({"stop", "sleep 1000", "query", "pump", "sleep 1000", "query", "pump",
                                        "sleep 1000", "query", "pump", "start", "sleep 1000", "query", "pump",
                                        "query", "pump", "query", "pump"}));
}

TEST_F(CompanionServiceTest, RefusedStopStillStartsAndFailedStartEndsTheRestart)
{
    service.connect();
    manager.log.clear();
    manager.stopAccepted = false;
    manager.startSucceeds = false;
    service.RestartCompanionService();
    EXPECT_EQ(manager.log, QStringList({"stop", "start"}));
}

TEST_F(CompanionServiceTest, FailedQueryEndsTheWait)
{
    service.connect();
    manager.log.clear();
    manager.states = {std::nullopt, std::nullopt};
    service.RestartCompanionService();
    EXPECT_EQ(manager.log, QStringList({"stop", "sleep 1000", "query", "pump", "start", "sleep 1000", "query", "pump"}));
}

}
