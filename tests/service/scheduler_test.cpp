#include "scheduler_fixture.h"

#include <QDir>
#include <QFile>

namespace {

const QByteArray wakeUp = "Enabled*07:30:00*EveryDay********30*-1*30*120*5*/m/wake.m3u*Wake up";
const QByteArray noLimit = "Enabled*07:30:00*EveryDay********-1*-1*30*120*5*/m/wake.m3u*No limit";

struct CatchUpCase {
    const char* name;
    const QByteArray* line;
    int missedBySeconds;
    bool runs;
};

std::ostream& operator<<(std::ostream& out, const CatchUpCase& c) { return out << c.name; }

class CatchUp : public SchedulerFixture, public testing::WithParamInterface<CatchUpCase> {};

// The service was down at 07:30 (the computer off or asleep) and notices it later.
TEST_P(CatchUp, RunsOnceWithinThePlayingTimeAndSkipsOlderRuns)
{
    const CatchUpCase& c = GetParam();
    auto scheduler = start({task(*c.line, local("2025-06-09T12:00:00"))});
    const QDateTime due = local("2025-06-10T07:30:00");
    const std::optional<QDateTime> next = scheduler->check(due.addSecs(c.missedBySeconds), zone);
    EXPECT_EQ(launcher.launched.size(), c.runs ? 1 : 0);
    EXPECT_EQ(next, due.addDays(1 + c.missedBySeconds / (24 * 60 * 60)));
    if (!c.runs)
        EXPECT_TRUE(logLines.filter("2025-06-10 07:30:00").filter("skipped").size() == 1) << logLines.join('\n').toStdString();
    // Noticed again a minute later: nothing more.
    scheduler->check(due.addSecs(c.missedBySeconds + 60), zone);
    EXPECT_EQ(launcher.launched.size(), c.runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Missed, CatchUp, testing::Values(
    CatchUpCase{"FiveMinutesOfThirty", &wakeUp, 5 * 60, true},
    CatchUpCase{"ExactlyThePlayingTime", &wakeUp, 30 * 60, true},
    CatchUpCase{"TwoHours", &wakeUp, 2 * 60 * 60, false},
    CatchUpCase{"NineMinutesWithoutPlayingTime", &noLimit, 9 * 60, true},
    CatchUpCase{"ElevenMinutesWithoutPlayingTime", &noLimit, 11 * 60, false},
    // Off for a week: only the last run is in its playing time, and it runs once.
    CatchUpCase{"AWeekAndFiveMinutes", &wakeUp, 7 * 24 * 60 * 60 + 5 * 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerFixture, DueTaskStartsThePlayerWithFieldsElevenToSixteen)
{
    auto scheduler = start({task(wakeUp, local("2025-06-09T12:00:00"))});
    EXPECT_EQ(scheduler->check(local("2025-06-10T07:00:00"), zone), local("2025-06-10T07:30:00"));
    EXPECT_TRUE(launcher.launched.isEmpty());
    scheduler->check(local("2025-06-10T07:30:00").addMSecs(3), zone);
    EXPECT_EQ(launcher.launched, QStringList{"30*-1*30*120*5*/m/wake.m3u"});
}

// A week day's and a weekend's alarm with the same music have the same
// launch: the player is told which one fell due.
TEST_F(SchedulerFixture, TheLaunchNamesTheTaskThatFellDue)
{
    const QByteArray weekend = "Enabled*09:00:00*EveryDay********30*-1*30*120*5*/m/wake.m3u*Weekend";
    auto scheduler = start({task(wakeUp, local("2025-06-09T12:00:00")), task(weekend, local("2025-06-09T12:00:00"))});
    scheduler->check(local("2025-06-10T09:00:00").addMSecs(3), zone);
    EXPECT_EQ(launcher.launched, QStringList{"30*-1*30*120*5*/m/wake.m3u"});
    EXPECT_EQ(launcher.titles, QStringList{"Weekend"});
}

TEST_F(SchedulerFixture, RestartNeitherRepeatsARunNorLosesAMissedOne)
{
    const QList<ScheduledTask> tasks{task(wakeUp, local("2025-06-09T12:00:00"))};
    start(tasks)->check(local("2025-06-10T07:30:01"), zone);
    ASSERT_EQ(launcher.launched.size(), 1);
    // Restarted a minute later, within the playing time: the run is not repeated.
    EXPECT_EQ(start(tasks)->check(local("2025-06-10T07:31:00"), zone), local("2025-06-11T07:30:00"));
    EXPECT_EQ(launcher.launched.size(), 1);
    // Stopped just before the next run and started again after it: the run is made up.
    start(tasks)->check(local("2025-06-11T07:29:00"), zone);
    start(tasks)->check(local("2025-06-11T07:33:00"), zone);
    EXPECT_EQ(launcher.launched.size(), 2);
}

// The run is settled in lastrun.dat before the player starts: a companion that
// dies while the player starts, and comes back, does not play the task twice.
TEST_F(SchedulerFixture, RunIsSettledOnDiskBeforeThePlayerStarts)
{
    const QList<ScheduledTask> tasks{task(wakeUp, local("2025-06-09T12:00:00"))};
    const QDateTime now = local("2025-06-10T07:30:01");
    QStringList launchedAfterACrash;
    launcher.onLaunch = [&] {
        RunState onDisk(dir.path());
        onDisk.load(log);
        FakePlayerLauncher nextLauncher;
        Scheduler restarted(tasks, onDisk, nextLauncher, log);
        restarted.check(now.addSecs(5), zone);
        launchedAfterACrash = nextLauncher.launched;
    };
    start(tasks)->check(now, zone);
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_TRUE(launchedAfterACrash.isEmpty());
}

// A run settled while lastrun.dat cannot be written (here a folder stands in
// its place, which no user's rights get past) is written at the next check:
// a restart after that does not play it again.
TEST_F(SchedulerFixture, RunStateThatCannotBeWrittenIsWrittenAtTheNextCheck)
{
    const QList<ScheduledTask> tasks{task(wakeUp, local("2025-06-09T12:00:00"))};
    ASSERT_TRUE(QDir(dir.path()).mkdir("lastrun.dat"));
    auto scheduler = start(tasks);
    scheduler->check(local("2025-06-10T07:30:01"), zone);
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(logLines.filter("lastrun.dat cannot be written").size(), 1) << logLines.join('\n').toStdString();

    ASSERT_TRUE(QDir(dir.filePath("lastrun.dat")).removeRecursively());
    scheduler->check(local("2025-06-10T07:31:00"), zone);
    EXPECT_TRUE(QFile::exists(dir.filePath("lastrun.dat")));
    start(tasks)->check(local("2025-06-10T07:32:00"), zone);
    EXPECT_EQ(launcher.launched.size(), 1);
}

TEST_F(SchedulerFixture, NewTaskDoesNotMakeUpARunBeforeItsFileWasWritten)
{
    auto scheduler = start({task(wakeUp, local("2025-06-10T07:40:00"))});
    EXPECT_EQ(scheduler->check(local("2025-06-10T07:41:00"), zone), local("2025-06-11T07:30:00"));
    EXPECT_TRUE(launcher.launched.isEmpty());
}

TEST_F(SchedulerFixture, ClockSetBackDoesNotRepeatARun)
{
    auto scheduler = start({task(wakeUp, local("2025-06-09T12:00:00"))});
    scheduler->check(local("2025-06-10T07:30:00"), zone);
    EXPECT_EQ(scheduler->check(local("2025-06-10T06:45:00"), zone), local("2025-06-11T07:30:00"));
    EXPECT_EQ(launcher.launched.size(), 1);
}

TEST_F(SchedulerFixture, TasksDueTogetherStartOnePlayer)
{
    const QByteArray other = "Enabled*07:30:00*EveryDay********60*-1*0*90*0*/m/other.m3u*Other";
    auto scheduler = start({task(wakeUp, local("2025-06-09T12:00:00")), task(other, local("2025-06-09T12:00:00"))});
    scheduler->check(local("2025-06-10T07:30:00"), zone);
    EXPECT_EQ(launcher.launched, QStringList{"30*-1*30*120*5*/m/wake.m3u"});
    EXPECT_EQ(logLines.filter("does not run").size(), 1);
}

TEST_F(SchedulerFixture, PlayerThatCannotStartIsLoggedAndNotRetried)
{
    launcher.fails = true;
    auto scheduler = start({task(wakeUp, local("2025-06-09T12:00:00"))});
    EXPECT_EQ(scheduler->check(local("2025-06-10T07:30:00"), zone), local("2025-06-11T07:30:00"));
    EXPECT_EQ(logLines.filter("no desktop").size(), 1);
    scheduler->check(local("2025-06-10T07:31:00"), zone);
    EXPECT_EQ(logLines.filter("no desktop").size(), 1);
}

TEST_F(SchedulerFixture, RunStateKeepsOnlyTheTasksThatRemain)
{
    const ScheduledTask kept = task(wakeUp, local("2025-06-09T12:00:00"));
    start({kept, task(noLimit, local("2025-06-09T12:00:00"))})->check(local("2025-06-10T07:30:00"), zone);
    start({kept})->check(local("2025-06-10T07:35:00"), zone);
    RunState reread(dir.path());
    reread.load(log);
    EXPECT_TRUE(reread.settledAt(kept.key).has_value());
    EXPECT_FALSE(reread.settledAt(taskKey(noLimit)).has_value());
}

}
