#include "app_error.h"
#include "desktop_player_launcher.h"
#include "fake_systemd.h"
#include "player_bus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

// A player that runs already, on a thread of its own since the launch blocks
// the test's thread. A starting one has claimed the name but serves nothing yet.
class RunningPlayer : public QThread {
public:
    enum class Start { Serving, Starting };
    explicit RunningPlayer(QString address, Start start = Start::Serving, bool windowed = true)
        : address(std::move(address)), start(start), windowed(windowed)
    {
    }
    ~RunningPlayer() override
    {
        quit();
        wait();
    }
    // True once it holds the name.
    bool startUp()
    {
        QThread::start();
        return ready.tryAcquire(1, 5000) && registered;
    }
    // The starting player's windows are made: it serves what it held.
    void finishStarting()
    {
        QMetaObject::invokeMethod(service, [this] { serveHere(); }, Qt::BlockingQueuedConnection);
    }
    QStringList taken()
    {
        QMutexLocker lock(&mutex);
        return launches;
    }
    QList<QStringList> opened()
    {
        QMutexLocker lock(&mutex);
        return openings;
    }
    // Hand-overs given, then Quit calls heeded.
    int handedOver()
    {
        QMutexLocker lock(&mutex);
        return handOvers;
    }
    int quitsHeeded()
    {
        QMutexLocker lock(&mutex);
        return quits;
    }

protected:
    void run() override
    {
        PlayerBusService here;
        service = &here;
        registered = here.claim(address);
        here.setHasWindow(windowed);
        connect(&here, &PlayerBusService::quitAsked, &here, [this] {
            QMutexLocker lock(&mutex);
            ++quits;
        });
        if (start == Start::Serving)
            serveHere();
        ready.release();
        exec();
    }

private:
    void serveHere()
    {
        service->serve({[this](const QString& line, const QString& title) {
                            QMutexLocker lock(&mutex);
                            launches << (title.isEmpty() ? line : line + " | " + title);
                        },
                        [this](const QStringList& arguments) {
                            QMutexLocker lock(&mutex);
                            openings << arguments;
                        },
                        [] {},
                        [this] {
                            QMutexLocker lock(&mutex);
                            ++handOvers;
                            return QVariantMap{{"entry", 3}};
                        }});
    }

    QString address;
    Start start;
    bool windowed;
    int handOvers = 0;
    int quits = 0;
    PlayerBusService* service = nullptr;
    QMutex mutex;
    QStringList launches;
    QList<QStringList> openings;
    QSemaphore ready;
    bool registered = false;
};

class DesktopPlayerLauncherTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        QFile script(player());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Records its process id and its arguments, as the player would be started.
        script.write("#!/bin/sh\necho \"$$ $*\" > \"$0.started\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString player() const { return dir.filePath("corvala"); }

    // What the stand-in recorded, once it has run.
    QString started()
    {
        QFile record(player() + ".started");
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (record.open(QIODevice::ReadOnly)) {
                const QString line = QString::fromUtf8(record.readAll()).trimmed();
                if (!line.isEmpty())
                    return line;
                record.close();
            }
            QThread::msleep(20);
        }
        return {};
    }

    QTemporaryDir dir;
};

TEST_F(DesktopPlayerLauncherTest, StartsThePlayerInAScopeOfItsOwn)
{
    FakeSystemdOnPrivateBus manager;
    ASSERT_TRUE(manager.start());
    const QString done = DesktopPlayerLauncher(player(), manager.bus.address).launch("30*-1*0*100*0*/m/a b.m3u");
    const QString record = started();
    const QString pid = record.section(' ', 0, 0);
    EXPECT_EQ(record.section(' ', 1), "30*-1*0*100*0*/m/a b.m3u");
    EXPECT_EQ(manager.calls(), QStringList{"StartTransientUnit corvala-player-" + pid + ".scope PIDs=" + pid});
    EXPECT_TRUE(done.contains("in the scope corvala-player-" + pid + ".scope")) << done.toStdString();
}

TEST_F(DesktopPlayerLauncherTest, WithoutAUserManagerStartsAProcessOfItsOwn)
{
    PrivateBus empty;
    const QString done = DesktopPlayerLauncher(player(), empty.address).launch("30*-1*0*100*0*");
    EXPECT_EQ(started().section(' ', 1), "30*-1*0*100*0*");
    EXPECT_TRUE(done.contains("no user manager")) << done.toStdString();
}

TEST_F(DesktopPlayerLauncherTest, RunningPlayerTakesTheLaunchInsteadOfASecondCopy)
{
    FakeSystemdOnPrivateBus manager;
    ASSERT_TRUE(manager.start());
    RunningPlayer running(manager.bus.address);
    ASSERT_TRUE(running.startUp());
    EXPECT_EQ(DesktopPlayerLauncher(player(), manager.bus.address).launch("5*-1*0*80*0*"),
              "handed to the running player");
    EXPECT_EQ(running.taken(), QStringList{"5*-1*0*80*0*"});
    EXPECT_TRUE(manager.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(player() + ".started"));
}

// A stand-in player that records its display and platform, and reports the
// launch heard on the bus when `reports` says so.
class ReportingPlayerTest : public DesktopPlayerLauncherTest {
protected:
    void writePlayer(bool reports)
    {
        QFile script(player());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\necho \"$$ display=$DISPLAY platform=$QT_QPA_PLATFORM title=$CORVALA_TASK_TITLE $*\" "
                     ">> \"$0.started\"\n");
        if (reports)
            script.write("dbus-send --session --type=signal /org/corvala/Player "
                         "org.corvala.Player.LaunchPlaying string:\"$1\"\n");
        script.close();
    }
    // The report's wait in these tests: ample for the stand-in's report.
    static constexpr int reportWaitMs = 2000;

    // The starts recorded within `ms`, the event loop running meanwhile.
    QStringList startsWithin(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return starts();
    }
    // The event loop runs until `done`, 20 s at most.
    static void runUntil(const std::function<bool()>& done)
    {
        for (const QDeadlineTimer deadline(20000); !deadline.hasExpired() && !done();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QStringList starts()
    {
        QFile record(player() + ".started");
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QStringList starts;
        for (const QString& line : QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts))
            starts << line.section(' ', 1);
        return starts;
    }
    // The service started with no display by a user manager that has one.
    void SetUp() override
    {
        DesktopPlayerLauncherTest::SetUp();
        ASSERT_TRUE(manager.start());
        manager.setEnvironment({"PATH=/usr/bin", "DISPLAY=:7"});
        qputenv("DBUS_SESSION_BUS_ADDRESS", manager.bus.address.toUtf8());
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
    }
    void TearDown() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    FakeSystemdOnPrivateBus manager;
    QStringList logged;
    DesktopPlayerLauncher::Log log = [this](const QString& line) { logged << line; };
};

TEST_F(ReportingPlayerTest, APlayerThatReportsIsStartedOnceWithTheManagersDisplay)
{
    writePlayer(true);
    DesktopPlayerLauncher launcher(player(), manager.bus.address, log, reportWaitMs);
    const QString done = launcher.launch("30*-1*0*100*0*");
    EXPECT_TRUE(done.contains("display DISPLAY=:7 of the user manager's environment")) << done.toStdString();
    // The report's wait sat out once: no start follows it.
    EXPECT_EQ(startsWithin(reportWaitMs + 1000), QStringList{"display=:7 platform= title= 30*-1*0*100*0*"});
    EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
}

TEST_F(ReportingPlayerTest, APlayerThatDoesNotReportIsStartedOnceMoreWithoutAWindow)
{
    writePlayer(false);
    DesktopPlayerLauncher launcher(player(), manager.bus.address, log, reportWaitMs);
    launcher.launch("30*-1*0*100*0*");
    runUntil([&] { return logged.size() >= 3; });
    // A while more: nothing is started after the second miss.
    EXPECT_EQ(startsWithin(500),
              (QStringList{"display=:7 platform= title= 30*-1*0*100*0*", "display=:7 platform=offscreen title= 30*-1*0*100*0*"}));
    ASSERT_EQ(logged.size(), 3) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].contains("did not report the launch 30*-1*0*100*0* playing within 2 s"));
    EXPECT_TRUE(logged[0].contains("started once more, without a window"));
    EXPECT_TRUE(logged[1].contains("without a window")) << logged[1].toStdString();
    EXPECT_TRUE(logged[2].contains("it is not started again")) << logged[2].toStdString();
}

// Two tasks may have the same launch: the player is told which one fell due,
// over the bus and at a start alike; a running player without a window gets
// no launch, a copy that may show one is started instead.
TEST_F(ReportingPlayerTest, TheTaskThatFellDueGoesWithItsLaunch)
{
    writePlayer(true);
    {
        RunningPlayer running(manager.bus.address);
        ASSERT_TRUE(running.startUp());
        EXPECT_EQ(DesktopPlayerLauncher(player(), manager.bus.address).launch("5*-1*0*80*0*", "Weekend"),
                  "handed to the running player");
        EXPECT_EQ(running.taken(), QStringList{"5*-1*0*80*0* | Weekend"});
    }
    RunningPlayer windowless(manager.bus.address, RunningPlayer::Start::Serving, false);
    ASSERT_TRUE(windowless.startUp());
    DesktopPlayerLauncher launcher(player(), manager.bus.address, log);
    const QString done = launcher.launch("5*-1*0*80*0*", "Week day");
    EXPECT_TRUE(done.startsWith("for the running player without a window, started")) << done.toStdString();
    EXPECT_EQ(startsWithin(1000), QStringList{"display=:7 platform= title=Week day 5*-1*0*80*0*"});
    EXPECT_TRUE(windowless.taken().isEmpty());
}

// A player without a window gives what it plays to a copy that can show one,
// lets the name go for it and ends when the taker says so; one with a window
// gives nothing, and a Quit before a hand-over is no one's to give.
TEST(PlayerBusHandOver, OnlyAPlayerWithoutAWindowHandsOverAndEndsWhenTold)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    QString reason;
    EXPECT_FALSE(PlayerBus::runningPlayerHasWindow(bus.address));
    {
        RunningPlayer windowed(bus.address);
        ASSERT_TRUE(windowed.startUp());
        EXPECT_EQ(PlayerBus::runningPlayerHasWindow(bus.address), std::optional<bool>(true));
        EXPECT_FALSE(PlayerBus::takeOverRunningPlayer(reason, bus.address));
        EXPECT_TRUE(reason.contains("has a window")) << reason.toStdString();
        EXPECT_EQ(windowed.handedOver(), 0);
    }
    RunningPlayer windowless(bus.address, RunningPlayer::Start::Serving, false);
    ASSERT_TRUE(windowless.startUp());
    EXPECT_EQ(PlayerBus::runningPlayerHasWindow(bus.address), std::optional<bool>(false));
    // The taker is another program: a connection of its own.
    QDBusConnection taker = QDBusConnection::connectToBus(bus.address, "taker");
    EXPECT_FALSE(taker.registerService(PlayerBus::serviceName));
    const std::optional<PlayerBus::HandOver> handOver = PlayerBus::takeOverRunningPlayer(reason, bus.address);
    ASSERT_TRUE(handOver) << reason.toStdString();
    EXPECT_EQ(handOver->state.value("entry").toInt(), 3);
    EXPECT_TRUE(taker.registerService(PlayerBus::serviceName));
    EXPECT_EQ(windowless.quitsHeeded(), 0);
    PlayerBus::quitGiver(handOver->giver, bus.address);
    EXPECT_EQ(windowless.quitsHeeded(), 1);
    EXPECT_EQ(windowless.handedOver(), 1);
}

TEST(PlayerBusHandOver, AQuitWithoutAHandOverIsIgnored)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    RunningPlayer running(bus.address, RunningPlayer::Start::Serving, false);
    ASSERT_TRUE(running.startUp());
    PlayerBus::quitGiver(PlayerBus::serviceName, bus.address);
    EXPECT_EQ(running.quitsHeeded(), 0);
}

TEST(PlayerBusOpen, FilesGoToTheRunningPlayerAndOnlyToOne)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    const QStringList arguments{"/m/a b.mp3", "/m/list.m3u", "not a file"};
    QString reason;
    EXPECT_FALSE(PlayerBus::openInRunningPlayer(arguments, reason, bus.address));
    EXPECT_FALSE(reason.isEmpty());

    RunningPlayer running(bus.address);
    ASSERT_TRUE(running.startUp());
    RunningPlayer second(bus.address);
    EXPECT_FALSE(second.startUp()) << "a second player took the name";
    EXPECT_TRUE(PlayerBus::openInRunningPlayer(arguments, reason, bus.address)) << reason.toStdString();
    EXPECT_EQ(running.opened(), QList<QStringList>{arguments});
    EXPECT_TRUE(running.taken().isEmpty());
}

// A launch that comes while the first player is still starting is not lost
// and starts no second copy: it waits, with the files opened, in their order.
TEST_F(DesktopPlayerLauncherTest, PlayerStillStartingTakesWhatCameInItsOrderOnceItServes)
{
    FakeSystemdOnPrivateBus manager;
    ASSERT_TRUE(manager.start());
    RunningPlayer starting(manager.bus.address, RunningPlayer::Start::Starting);
    ASSERT_TRUE(starting.startUp());
    EXPECT_EQ(DesktopPlayerLauncher(player(), manager.bus.address).launch("5*-1*0*80*0*"),
              "handed to the running player");
    QString reason;
    EXPECT_TRUE(PlayerBus::openInRunningPlayer({"/m/a.mp3"}, reason, manager.bus.address)) << reason.toStdString();
    EXPECT_EQ(DesktopPlayerLauncher(player(), manager.bus.address).launch("9*-1*0*80*0*"),
              "handed to the running player");
    EXPECT_TRUE(starting.taken().isEmpty());

    starting.finishStarting();
    EXPECT_EQ(starting.taken(), (QStringList{"5*-1*0*80*0*", "9*-1*0*80*0*"}));
    EXPECT_EQ(starting.opened(), QList<QStringList>{{"/m/a.mp3"}});
    EXPECT_TRUE(manager.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(player() + ".started"));
}

TEST_F(DesktopPlayerLauncherTest, PlayerThatCannotBeStartedGivesTheReason)
{
    PrivateBus empty;
    try {
        DesktopPlayerLauncher(dir.filePath("missing"), empty.address).launch("30*-1*0*100*0*");
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains("No such file or directory")) << error.message().toStdString();
    }
}

}
