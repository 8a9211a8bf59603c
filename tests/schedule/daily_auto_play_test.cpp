#include "app_error.h"
#include "companion_service.h"
#include "daily_auto_play.h"
#include "fade_in_player.h"
#include "fakes.h"
#include "ini_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The main window's volume and clock as the ramp sees them.
class RecordingPlayer : public FadeInPlayer {
public:
    int volume = 50;
    QString clock = "00:00";
    QStringList log;
    bool playFails = false;
    int volumePosition() const override { return volume; }
    void setVolumePosition(int position) override
    {
        volume = position;
        clock = QString::number(position / 2);
    }
    void play() override
    {
        log << "play";
        if (playFails)
            throw AppError("nothing to play");
    }
    void stop() override { log << "stop"; }
    void restoreClock() override { clock = "kept"; }
};

class DailyAutoPlayTest : public testing::Test {
protected:
    QTemporaryDir dir;
    RecordingPlayer player;
    FlagTimerSwitch ramp;
    FakeServiceManager manager;
    FakeShell shell;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    DailyAutoPlay daily{IniFile(dir.filePath("auto.ini")), player, ramp, companion};

    void setRamp(int target, int minutes)
    {
        DailySettings settings = daily.settings();
        settings.targetVolume = target;
        settings.fadeInMinutes = minutes;
        daily.setSettings(settings);
    }
    // The volume after each tick while the ramp runs, at most `limit` ticks.
    QList<int> tickUntilTheRampEnds(int limit = 100)
    {
        QList<int> volumes;
        while (ramp.on && volumes.size() < limit) {
            daily.rampTick();
            volumes << player.volume;
        }
        return volumes;
    }
};

struct RampCase {
    const char* name;
    int target;
    int minutes;
    int firstVolume;
    QList<int> volumes;   // after each tick; the last tick ends the ramp
};

class DailyRamp : public DailyAutoPlayTest, public testing::WithParamInterface<RampCase> {};

TEST_P(DailyRamp, PanelTestRampsToTheTargetAndGivesTheClockBack)
{
    const RampCase& c = GetParam();
    setRamp(c.target, c.minutes);
    daily.test();
    EXPECT_EQ(player.volume, c.firstVolume);
    EXPECT_EQ(player.log, QStringList({"play"}));
    EXPECT_TRUE(daily.testing());
    EXPECT_EQ(tickUntilTheRampEnds(), c.volumes);
    EXPECT_EQ(player.clock, "kept");
    // The ramp's end leaves TEST's STOP as it is.
    EXPECT_TRUE(daily.testing());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRamp,
    testing::Values(RampCase{"TwoMinutesTo120", 120, 2, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 120}},
                    RampCase{"NoFadeIn", 120, 0, 120, {120}},
                    RampCase{"LowTargetStepsByOne", 5, 10, 0, {1, 2, 3, 4, 5, 5}},
                    RampCase{"LastStepPassesTheTarget", 25, 1, 0, {4, 8, 12, 16, 20, 24, 28, 28}}),
    [](const testing::TestParamInfo<RampCase>& info) { return info.param.name; });

TEST_F(DailyAutoPlayTest, StopEndsTheRampAndPlayback)
{
    setRamp(120, 2);
    daily.test();
    daily.rampTick();
    daily.test();
    EXPECT_FALSE(ramp.on);
    EXPECT_FALSE(daily.testing());
    EXPECT_EQ(player.log, QStringList({"play", "stop"}));
    EXPECT_EQ(player.volume, 10);
}

// The editor's target always, its fade-in only when not 0, become the panel's.
TEST_F(DailyAutoPlayTest, EditorTestHandsItsTargetAndFadeInToThePanel)
{
    setRamp(80, 4);
    daily.startEditorTest(150, 0);
    EXPECT_EQ(player.volume, 150);
    EXPECT_EQ(daily.settings().targetVolume, 150);
    EXPECT_EQ(daily.settings().fadeInMinutes, 4);
    EXPECT_TRUE(ramp.on);
    EXPECT_FALSE(daily.testing());   // the panel's caption is its own

    daily.stopTest();
    daily.startEditorTest(60, 1);
    EXPECT_EQ(player.volume, 0);
    EXPECT_EQ(daily.settings().fadeInMinutes, 1);
    EXPECT_EQ(tickUntilTheRampEnds(), QList<int>({10, 20, 30, 40, 50, 60, 60}));
}

TEST_F(DailyAutoPlayTest, NothingToPlayLeavesNoRampRunning)
{
    player.playFails = true;
    setRamp(120, 2);
    EXPECT_THROW(daily.test(), AppError);
    EXPECT_FALSE(ramp.on);
    EXPECT_FALSE(daily.testing());
}

TEST_F(DailyAutoPlayTest, OkWritesTheSectionThenRestartsTheCompanion)
{
    companion.connect();
    manager.log.clear();
    setRamp(90, 3);
    daily.save();
    EXPECT_EQ(IniFile(dir.filePath("auto.ini")).readString("auto", "vol1", ""), "90");
    EXPECT_EQ(manager.log.mid(0, 2), QStringList({"stop", "query"}));
    EXPECT_TRUE(manager.log.contains("start"));
}

TEST_F(DailyAutoPlayTest, AFailedWriteAsksForNoRestart)
{
    DailyAutoPlay unwritable{IniFile(dir.filePath("missing/auto.ini")), player, ramp, companion};
    companion.connect();
    manager.log.clear();
    EXPECT_THROW(unwritable.save(), AppError);
    EXPECT_TRUE(manager.log.isEmpty());
}

TEST_F(DailyAutoPlayTest, LoadTakesTheMainVolumeWhenNoTargetIsStored)
{
    player.volume = 132;
    daily.load();
    EXPECT_EQ(daily.settings().targetVolume, 132);
    EXPECT_EQ(daily.settings().time, QTime(7, 30, 0));
}

}
