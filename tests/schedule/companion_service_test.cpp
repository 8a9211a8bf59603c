#include "companion_service.h"
#include "fakes.h"
#include "program_directory.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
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

TEST_F(CompanionServiceTest, InstallerRunsOnceWhenTheManagerOrTheServiceDoesNotOpen)
{
    struct Case {
        bool managerOpens, serviceOpens;
        int installs;
    };
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, false, 1}, Case{false, true, 1}}) {
        FakeServiceManager m;
        FakeShell s;
        m.managerOpens = c.managerOpens;
        m.serviceOpens = c.serviceOpens;
        CompanionService companion(m, s, waiter, dir.path());
        companion.connect();
        QStringList installs(c.installs, dir.filePath("corvala-service") + " -install");
        // Without a user manager the companion is started as a process of its own.
        if (!c.managerOpens)
            installs << dir.filePath("corvala-service");
        EXPECT_EQ(s.started, installs);
        EXPECT_FALSE(companion.clockProblem());
    }
}

// The installer of this run has made the unit by the first restart: that
// restart opens it and restarts it, where it used to do nothing all run.
TEST_F(CompanionServiceTest, RestartAfterAnInstallOpensTheServiceAndRestartsIt)
{
    manager.serviceOpens = false;
    service.connect();
    EXPECT_EQ(shell.started, QStringList{service.installerPath() + " -install"});
    manager.log.clear();
    service.RestartCompanionService();
    EXPECT_EQ(manager.log, (QStringList{"openManager", "openService"})) << "still not installed: nothing more";

    manager.serviceOpens = true;
    manager.log.clear();
    service.RestartCompanionService();
    ASSERT_GE(manager.log.size(), 4);
    EXPECT_EQ(manager.log.mid(0, 3), (QStringList{"openManager", "openService", "stop"}));
    EXPECT_TRUE(manager.log.contains("start"));

    manager.log.clear();
    service.RestartCompanionService();
    EXPECT_EQ(manager.log.first(), "stop") << "opened once, kept";
}

// A process that holds the lock on `path`, as a running companion does; only
// system calls between fork and the end, since the test has threads.
pid_t holdLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0600);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        if (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 && ::write(ready[1], "x", 1) == 1)
            ::pause();
        ::_exit(1);
    }
    char got = 0;
    ::close(ready[1]);
    const bool held = ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
    EXPECT_TRUE(held);
    return child;
}

// Without a user manager: started unless one runs for the data folder already.
TEST_F(CompanionServiceTest, WithoutAUserManagerTheCompanionIsStartedUnlessOneRuns)
{
    manager.managerOpens = false;
    QTemporaryDir data;
    const QString own = service.installerPath();
    for (const bool oneRuns : {false, true}) {
        FakeShell s;
        CompanionService companion(manager, s, waiter, dir.path(), data.path());
        pid_t holder = -1;
        if (oneRuns)
            holder = holdLock(companionLockFile(data.path()));
        companion.connect();
        QStringList expected{own + " -install"};
        if (!oneRuns)
            expected << own;
        EXPECT_EQ(s.started, expected) << (oneRuns ? "one runs" : "none runs");
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
    }
}

TEST_F(CompanionServiceTest, AMissingCompanionIsTheClocksProblem)
{
    ASSERT_TRUE(QFile::remove(service.installerPath()));
    for (const bool withManager : {true, false}) {
        manager.managerOpens = withManager;
        manager.serviceOpens = false;
        service.connect();
        ASSERT_TRUE(service.clockProblem());
        EXPECT_EQ(*service.clockProblem(), service.installerPath() + " is missing");
    }
    EXPECT_TRUE(shell.started.isEmpty());
    // Made again: the next start has no problem.
    QFile installer(service.installerPath());
    ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
    installer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    manager.serviceOpens = true;
    manager.managerOpens = true;
    service.connect();
    EXPECT_FALSE(service.clockProblem());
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
