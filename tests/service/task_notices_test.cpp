#include "captured_warnings.h"
#include "companion_loop.h"
#include "desktop_notifications.h"
#include "fake_notification_server.h"
#include "private_bus.h"
#include "qt_print.h"
#include "scheduler_fixture.h"
#include "task_notices.h"

#include <QDBusMessage>
#include <QTest>
#include <functional>

namespace {

const QByteArray wakeUp = "Enabled*07:30:00*EveryDay********30*-1*30*120*5*/m/wake.m3u*Wake up";
const QString wakeUpNotice = "Wake up|Plays at 07:30:00|skip=Skip this time,play=Play now|-1";

// The companion's loop with notices five minutes before, through the real
// notification calls, against a stand-in server on a private bus.
class TaskNoticesTest : public SchedulerFixture {
protected:
    FakeNotificationServer server;
    PrivateBus bus;
    std::unique_ptr<ServerThread> serverThread;
    std::unique_ptr<DesktopNotifications> notifications;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<TaskNotices> notices;
    std::unique_ptr<FakeWakeClock> clock;
    std::unique_ptr<CompanionLoop> loop;

    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_FALSE(bus.address.isEmpty());
        serverThread = std::make_unique<ServerThread>(bus.address, server, FakeNotificationServer::path,
                                                      FakeNotificationServer::service);
        ASSERT_TRUE(serverThread->startServing());
    }
    void TearDown() override
    {
        loop.reset();
        notices.reset();
        notifications.reset();
        serverThread.reset();
        laterThread.reset();
    }

    // The first server ends: nobody holds the name any more.
    void serverEnds() { serverThread.reset(); }
    // A notification server that starts on the bus after the first has ended.
    FakeNotificationServer& serverAppears()
    {
        laterThread.reset();
        later = std::make_unique<FakeNotificationServer>();
        laterThread = std::make_unique<ServerThread>(bus.address, *later, FakeNotificationServer::path,
                                                     FakeNotificationServer::service);
        EXPECT_TRUE(laterThread->startServing());
        return *later;
    }
    std::unique_ptr<FakeNotificationServer> later;
    std::unique_ptr<ServerThread> laterThread;

    // A start of the companion at `now`: the run state read anew from lastrun.dat.
    void startCompanion(const QDateTime& now)
    {
        loop.reset();
        notices.reset();
        clock = std::make_unique<FakeWakeClock>();
        clock->current = now;
        clock->currentZone = zone;
        notifications = std::make_unique<DesktopNotifications>(bus.address);
        scheduler = start({task(wakeUp, local("2025-06-09T12:00:00"))});
        notices = std::make_unique<TaskNotices>(*scheduler, *notifications, 5, log);
        loop = std::make_unique<CompanionLoop>(*scheduler, *clock, notices.get());
        loop->start();
    }
    // The server's record once it holds the call `wanted`.
    QStringList callsOnceWith(const QString& wanted)
    {
        QTest::qWaitFor([&] { return server.calls().contains(wanted); }, 5000);
        return server.calls();
    }
    // The record of `of` (the first server unless told) once it holds `count` calls.
    QStringList callsOnceThere(qsizetype count, const FakeNotificationServer* of = nullptr)
    {
        const FakeNotificationServer& shower = of ? *of : server;
        QTest::qWaitFor([&] { return shower.calls().size() >= count; }, 5000);
        return shower.calls();
    }
    // The user picks an action on the server's notice `id`.
    void invoke(uint id, const QString& key)
    {
        QDBusConnection user = QDBusConnection::connectToBus(bus.address, QStringLiteral("notice user"));
        QDBusMessage call = QDBusMessage::createMethodCall(FakeNotificationServer::service,
                                                           FakeNotificationServer::path,
                                                           FakeNotificationServer::testInterface, "Invoke");
        call << id << key;
        ASSERT_EQ(user.call(call, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
        QDBusConnection::disconnectFromBus(QStringLiteral("notice user"));
    }
    // Lets the answers and the signals of the bus arrive.
    void settle() { QTest::qWait(200); }
};

TEST_F(TaskNoticesTest, NoticeComesFiveMinutesBeforeAndGoesWhenTheTaskPlays)
{
    startCompanion(local("2025-06-10T07:00:00"));
    EXPECT_EQ(clock->armed, local("2025-06-10T07:25:00"));
    settle();
    EXPECT_TRUE(server.calls().isEmpty());

    clock->fireArmed();
    EXPECT_EQ(callsOnceThere(1), QStringList{"Notify 1 " + wakeUpNotice});
    EXPECT_EQ(clock->armed, local("2025-06-10T07:30:00"));
    EXPECT_TRUE(launcher.launched.isEmpty());

    clock->fireArmed(3);
    EXPECT_EQ(launcher.launched, QStringList{"30*-1*30*120*5*/m/wake.m3u"});
    EXPECT_EQ(callsOnceThere(2).value(1), "CloseNotification 1");
    EXPECT_EQ(clock->armed, local("2025-06-11T07:25:00"));
}

// Checks within the notice time (the inputs reloaded, the clock set) leave
// the notice shown as it is: a run's notice is shown once.
TEST_F(TaskNoticesTest, ChecksWithinTheNoticeTimeShowTheRunsNoticeOnce)
{
    startCompanion(local("2025-06-10T07:25:00"));
    EXPECT_EQ(callsOnceThere(1), QStringList{"Notify 1 " + wakeUpNotice});
    loop->reload(scheduler->tasks());
    clock->setTo(local("2025-06-10T07:27:00"));
    loop->check();
    settle();
    EXPECT_EQ(server.calls(), QStringList{"Notify 1 " + wakeUpNotice});

    clock->fireArmed();
    EXPECT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(callsOnceThere(2), (QStringList{"Notify 1 " + wakeUpNotice, "CloseNotification 1"}));
}

TEST_F(TaskNoticesTest, ANewNoticeTimeFromTheInputsTakesEffectAtTheReload)
{
    startCompanion(local("2025-06-10T07:00:00"));
    EXPECT_EQ(clock->armed, local("2025-06-10T07:25:00"));

    notices->setNoticeMinutes(10);
    loop->reload(scheduler->tasks());
    EXPECT_EQ(clock->armed, local("2025-06-10T07:20:00"));
    clock->fireArmed();
    EXPECT_EQ(callsOnceThere(1), QStringList{"Notify 1 " + wakeUpNotice});

    // None: the notice shown goes, and the clock waits for the run alone.
    notices->setNoticeMinutes(0);
    loop->reload(scheduler->tasks());
    EXPECT_EQ(callsOnceThere(2).value(1), "CloseNotification 1");
    EXPECT_EQ(clock->armed, local("2025-06-10T07:30:00"));
    clock->fireArmed();
    EXPECT_EQ(launcher.launched.size(), 1);
    clock->setTo(local("2025-06-11T07:26:00"));
    settle();
    EXPECT_EQ(server.calls().size(), 2) << server.calls().join('\n').toStdString();
}

TEST_F(TaskNoticesTest, StartedWithinTheNoticeTimeTellsAtOnce)
{
    startCompanion(local("2025-06-10T07:28:00"));
    EXPECT_EQ(callsOnceThere(1), QStringList{"Notify 1 " + wakeUpNotice});
    EXPECT_EQ(clock->armed, local("2025-06-10T07:30:00"));
}

TEST_F(TaskNoticesTest, SkipThisTimeSilencesThatRunAcrossARestartAndTheNextPlays)
{
    startCompanion(local("2025-06-10T07:26:00"));
    callsOnceThere(1);
    invoke(1, TaskNotices::skipAction);
    QTest::qWaitFor([&] { return clock->armed == local("2025-06-11T07:25:00"); }, 5000);
    EXPECT_EQ(clock->armed, local("2025-06-11T07:25:00"));
    EXPECT_EQ(logLines.filter("2025-06-10 07:30:00").filter("skipped on request").size(), 1)
        << logLines.join('\n').toStdString();

    // The companion restarted before the due time keeps the skip: 07:30 stays silent.
    startCompanion(local("2025-06-10T07:29:00"));
    EXPECT_EQ(clock->armed, local("2025-06-11T07:25:00"));
    clock->setTo(local("2025-06-10T07:30:00"));
    clock->setTo(local("2025-06-10T07:45:00"));
    EXPECT_TRUE(launcher.launched.isEmpty());
    // The next day's notice and run come as ever.
    clock->fireArmed();
    EXPECT_TRUE(callsOnceWith("Notify 2 " + wakeUpNotice).contains("Notify 2 " + wakeUpNotice));
    clock->fireArmed();
    EXPECT_EQ(launcher.launched.size(), 1);
}

TEST_F(TaskNoticesTest, PlayNowPlaysAtOnceAndTheDueTimeDoesNotPlayAgain)
{
    startCompanion(local("2025-06-10T07:26:00"));
    callsOnceThere(1);
    invoke(1, TaskNotices::playAction);
    QTest::qWaitFor([&] { return !launcher.launched.isEmpty(); }, 5000);
    EXPECT_EQ(launcher.launched, QStringList{"30*-1*30*120*5*/m/wake.m3u"});
    EXPECT_EQ(clock->armed, local("2025-06-11T07:25:00"));
    clock->setTo(local("2025-06-10T07:30:00"));
    EXPECT_EQ(launcher.launched.size(), 1);
    // An action on the same notice again, as from a stale desktop, changes nothing.
    invoke(1, TaskNotices::skipAction);
    settle();
    EXPECT_EQ(clock->armed, local("2025-06-11T07:25:00"));
}

TEST_F(TaskNoticesTest, WithoutAServerTasksStillPlayAndOneLineTellsWhy)
{
    serverEnds();
    CapturedWarnings warnings;
    startCompanion(local("2025-06-10T07:26:00"));
    settle();
    clock->fireArmed();
    EXPECT_EQ(launcher.launched.size(), 1);
    // The next day's notice fails too: still one line.
    clock->fireArmed();
    settle();
    clock->fireArmed();
    EXPECT_EQ(launcher.launched.size(), 2);
    EXPECT_EQ(warnings.lines.filter("no notification shown").size(), 1) << warnings.lines.join('\n').toStdString();
}

// The server died on its activation, or the desktop had none yet: the
// notice shows once a server appears, while its notice time runs.
TEST_F(TaskNoticesTest, NoticeWithoutAServerShowsWhenOneAppearsAndIsWithdrawnAtItsTime)
{
    serverEnds();
    startCompanion(local("2025-06-10T07:26:00"));
    settle();
    FakeNotificationServer& appeared = serverAppears();
    EXPECT_EQ(callsOnceThere(1, &appeared), QStringList{"Notify 1 " + wakeUpNotice});

    // A server that goes and another that comes: the notice went with the first.
    laterThread.reset();
    settle();
    FakeNotificationServer& third = serverAppears();
    EXPECT_EQ(callsOnceThere(1, &third), QStringList{"Notify 1 " + wakeUpNotice});

    clock->fireArmed();
    EXPECT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(callsOnceThere(2, &third).value(1), "CloseNotification 1");
}

// In each case the notice finds no server, and one appears once that run is
// over: nothing is sent.
TEST_F(TaskNoticesTest, NoticeWithoutAServerIsNotSentOnceItsRunIsOver)
{
    serverEnds();
    const struct {
        const char* what;
        std::function<void()> ends;
    } cases[] = {
        {"its task was deleted", [&] { loop->reload({}); }},
        {"its task played", [&] { clock->fireArmed(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startCompanion(local("2025-06-10T07:26:00"));
        settle();
        c.ends();
        FakeNotificationServer& appeared = serverAppears();
        settle();
        EXPECT_TRUE(appeared.calls().isEmpty()) << appeared.calls().join('\n').toStdString();
        laterThread.reset();
    }
}

}
