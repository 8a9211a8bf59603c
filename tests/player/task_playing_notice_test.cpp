#include "fake_notifications.h"
#include "qt_print.h"
#include "task_playing_notice.h"

#include <gtest/gtest.h>

namespace {

const QString launch = "30*0*60*150*5*/m/morning.m3u";

class TaskPlayingNoticeTest : public testing::Test {
protected:
    FakeNotifications notifications;
    QStringList done;   // "stop", "relaunch <line> <title>"
    int snoozeMinutes = 10;
    TaskPlayingNotice notice{notifications,
                             {[this] { done << "stop"; }, [this](const QString& line, const QString& title) { done << "relaunch " + line + " " + title; },
                              [this] { return snoozeMinutes; }}};

    int shownHandle() const { return notifications.open.isEmpty() ? 0 : notifications.open.firstKey(); }
};

TEST_F(TaskPlayingNoticeTest, ShowsTheTitleWithStopAndSnoozeUntilThePlayingStops)
{
    notice.taskSounding(launch, "Wake up");
    ASSERT_EQ(notifications.open.size(), 1);
    const Notifications::Notice& shown = notifications.open.first();
    EXPECT_EQ(shown.title, "Wake up");
    EXPECT_EQ(shown.actions, (QList<std::pair<QString, QString>>{{"stop", "Stop"}, {"snooze", "Snooze"}}));
    EXPECT_TRUE(shown.untilWithdrawn);
    notice.playingStopped();
    EXPECT_TRUE(notifications.open.isEmpty());
    EXPECT_TRUE(done.isEmpty());
    // A launch whose task has no title still says what it is.
    notice.taskSounding(launch, "");
    EXPECT_EQ(notifications.open.first().title, "Scheduled task");
}

TEST_F(TaskPlayingNoticeTest, SaysWhatWasDoneForTheTaskToBeHeard)
{
    notice.taskSounding(launch, "Wake up");
    EXPECT_EQ(notifications.open.first().text, "The scheduled task plays.");
    notice.taskSounding(launch, "Wake up", "The sound output was unmuted for it.");
    EXPECT_EQ(notifications.open.first().text, "The scheduled task plays. The sound output was unmuted for it.");
}

TEST_F(TaskPlayingNoticeTest, StopEndsTheTaskAndNothingComesBack)
{
    notice.taskSounding(launch, "Wake up");
    notifications.invoke(shownHandle(), TaskPlayingNotice::stopAction);
    EXPECT_EQ(done, QStringList{"stop"});
    EXPECT_FALSE(notice.SnoozeTimer.isActive());
    EXPECT_TRUE(notifications.open.isEmpty());
}

TEST_F(TaskPlayingNoticeTest, SnoozeEndsTheTaskAndPlaysTheSameLaunchAfterTheSnoozeMinutes)
{
    snoozeMinutes = 7;
    notice.taskSounding(launch, "Wake up");
    notifications.invoke(shownHandle(), TaskPlayingNotice::snoozeAction);
    EXPECT_EQ(done, QStringList{"stop"});
    EXPECT_TRUE(notice.SnoozeTimer.isActive());
    EXPECT_TRUE(notice.SnoozeTimer.isSingleShot());
    EXPECT_EQ(notice.SnoozeTimer.interval(), 7 * 60 * 1000);
    notice.SnoozeTimerTimer();
    EXPECT_EQ(done, QStringList({"stop", "relaunch " + launch + " Wake up"}));
    EXPECT_FALSE(notice.SnoozeTimer.isActive());
    // The replay is heard: its notification comes again and can be snoozed again.
    notice.taskSounding(launch, "Wake up");
    EXPECT_EQ(notifications.open.size(), 1);
}

TEST_F(TaskPlayingNoticeTest, AWaitingSnoozeGoesOnInAnotherPlayerWithItsTitle)
{
    notice.taskSounding(launch, "Wake up");
    EXPECT_FALSE(notice.waitingSnooze());
    notifications.invoke(shownHandle(), TaskPlayingNotice::snoozeAction);
    const std::optional<TaskPlayingNotice::Snooze> waiting = notice.waitingSnooze();
    ASSERT_TRUE(waiting);
    EXPECT_GT(waiting->remainingMs, 9 * 60 * 1000);

    FakeNotifications otherNotifications;
    QStringList otherDone;
    TaskPlayingNotice other{otherNotifications,
                            {[] {}, [&](const QString& line, const QString& title) { otherDone << line + " " + title; },
                             [] { return 10; }}};
    other.resumeSnooze({waiting->commandLine, waiting->title, 1234});
    EXPECT_TRUE(other.SnoozeTimer.isActive());
    EXPECT_EQ(other.SnoozeTimer.interval(), 1234);
    other.SnoozeTimerTimer();
    EXPECT_EQ(otherDone, QStringList{launch + " Wake up"});
}

TEST_F(TaskPlayingNoticeTest, AnotherTaskHeardWhileSnoozedTakesItsPlace)
{
    notice.taskSounding(launch, "Wake up");
    notifications.invoke(shownHandle(), TaskPlayingNotice::snoozeAction);
    notice.taskSounding("-1*-1*30*100*0*", "Evening");
    EXPECT_FALSE(notice.SnoozeTimer.isActive());
    notifications.invoke(shownHandle(), TaskPlayingNotice::stopAction);
    EXPECT_EQ(done, QStringList({"stop", "stop"}));
}

TEST_F(TaskPlayingNoticeTest, AnActionOnAWithdrawnNoticeDoesNothing)
{
    notice.taskSounding(launch, "Wake up");
    const int old = shownHandle();
    notice.playingStopped();
    emit notifications.actionInvoked(old, TaskPlayingNotice::stopAction);
    emit notifications.actionInvoked(old, TaskPlayingNotice::snoozeAction);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_FALSE(notice.SnoozeTimer.isActive());
}

}
