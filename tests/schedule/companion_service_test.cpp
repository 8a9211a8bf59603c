#include "companion_service.h"
#include "fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CompanionServiceTest : public testing::Test {
protected:
    QTemporaryDir dir;
    FakeServiceManager manager;
    FakeShell shell;
    FakeWaiter waiter;
    CompanionService service{manager, shell, waiter, dir.path()};

    void SetUp() override
    {
        waiter.log = &manager.log;
        QFile installer(service.installerPath());
        ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
        installer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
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
        CompanionService companion(m, s, waiter, dir.path());
        companion.connect();
        EXPECT_EQ(s.started, QStringList(c.installs, dir.filePath("corvala-service") + " -install"));

        // After an install the restarts of this run do nothing.
        m.log.clear();
        companion.RestartCompanionService();
        EXPECT_EQ(m.log.isEmpty(), c.installs > 0);
    }
}

TEST_F(CompanionServiceTest, MissingInstallerIsNotStarted)
{
    ASSERT_TRUE(QFile::remove(service.installerPath()));
    manager.managerOpens = false;
    service.connect();
    EXPECT_TRUE(shell.started.isEmpty());
}

TEST_F(CompanionServiceTest, RestartWaitsForTheStopThenPollsTheStartEvery50Ms)
{
    service.connect();
    manager.log.clear();
    manager.states = {ServiceState::StopPending, ServiceState::StopPending, ServiceState::Stopped,
                      ServiceState::StartPending, ServiceState::StartPending, ServiceState::Running};
    service.RestartCompanionService();
    EXPECT_EQ(manager.log, QStringList({"stop", "sleep 1000", "query", "pump", "sleep 1000", "query", "pump",
                                        "sleep 1000", "query", "pump", "start", "sleep 1000", "query", "pump",
                                        "sleep 50", "query", "pump", "sleep 50", "query", "pump"}));
}

TEST_F(CompanionServiceTest, StuckUnitIsGivenUpAfter30Seconds)
{
    service.connect();
    struct Case {
        ServiceState stuck;
        int pause;
        int pauses;   // a stuck stop: 1 s before the wait, 30 in it, 1 after the start
    };
    for (const Case& c : {Case{ServiceState::StopPending, 1000, 32}, Case{ServiceState::StartPending, 50, 600}}) {
        SCOPED_TRACE(c.pause);
        manager.states.assign(100000, c.stuck);
        waiter.sleeps.clear();
        service.RestartCompanionService();
        EXPECT_EQ(waiter.sleeps.count(c.pause), c.pauses);
        EXPECT_EQ(waiter.sleeps.size(), c.pauses + (c.pause == 50 ? 2 : 0));
    }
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
