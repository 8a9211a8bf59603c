#include "fakes.h"
#include "launch_command_line.h"
#include "launch_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FakeLaunchTarget : public LaunchTarget {
public:
    int position = 0;
    bool entries = true;
    bool playFails = false;
    QStringList log;
    int volumePosition() const override { return position; }
    void setVolumePosition(int p) override { position = std::clamp(p, 0, 200); }
    void setLaunchVolume(int p) override { setVolumePosition(p); }
    bool hasEntries() const override { return entries; }
    void preparePlay() override { log << "prepare"; }
    void play() override
    {
        log << "play";
        if (playFails)
            throw AppError("Cannot open /m/a.mp3");
    }
    void playChime() override { log << "chime"; }
    void stop() override { log << "stop"; }
    void armAutoClose(int notice, int minutes, int action) override
    {
        log << QStringLiteral("arm %1 %2 %3").arg(notice).arg(minutes).arg(action);
    }
    void launchStarting() override { log << "starting"; }
    void taskSounding(const QString& playlist) override { log << "sounding " + playlist; }
};

class LaunchSequenceTest : public testing::Test {
protected:
    FakeLaunchTarget target;
    FlagTimerSwitch start, fade, stopTimer;
    LaunchSequence sequence{target, {start, fade, stopTimer}};

    void launch(const char* argument)
    {
        target.log.clear();
        sequence.take(parseLaunchCommandLine(QString::fromUtf8(argument)));
        EXPECT_FALSE(start.on);   // not before the playlist is loaded
        sequence.arm();
        ASSERT_TRUE(start.on);
        // The first clip loads during the wait.
        ASSERT_EQ(target.log.takeFirst(), "prepare");
        sequence.startTick();
        EXPECT_FALSE(start.on);
        // Before anything else of the start, so that the first sound finds the output ready.
        ASSERT_EQ(target.log.value(0), "starting");
        target.log.removeFirst();
    }
    // Fade ticks until the fade timer goes off; -1 when it never does within `limit`.
    int fadeTicks(int limit = 1000)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            sequence.fadeTick();
            if (!fade.on)
                return tick;
        }
        return -1;
    }
};

TEST_F(LaunchSequenceTest, FadeInClimbsInEqualStepsToTheTarget)
{
    struct Case {
        const char* argument;
        int startPosition;
        int raisingTicks;   // ticks that raise the volume
        int finalPosition;
    };
    const Case cases[] = {
        {"-1*-1*0*120*2*", 0, 12, 120},   // step 10, two minutes
        {"-1*-1*0*101*7*", 0, 51, 102},   // step 2; the last step passes the target
        {"-1*-1*0*5*2*", 0, 5, 5},        // step 0 becomes 1
        {"-1*-1*0*120*0*", 120, 0, 120},  // no fade: the first tick ends it
        {"-1*-1*0*120*-1*", 120, 0, 120}, // negative fade: already at the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        target.position = 7;
        launch(c.argument);
        EXPECT_EQ(target.position, c.startPosition);
        EXPECT_TRUE(fade.on);
        EXPECT_EQ(fadeTicks(), c.raisingTicks + 1);
        EXPECT_EQ(target.position, c.finalPosition);
    }
}

TEST_F(LaunchSequenceTest, TargetAboveTheSliderRangeKeepsTheFadeTicking)
{
    launch("-1*-1*0*250*1*");
    EXPECT_EQ(fadeTicks(), -1);
    EXPECT_EQ(target.position, 200);
}

TEST_F(LaunchSequenceTest, StopTimerStopsMinutesPlusOneLater)
{
    const std::pair<const char*, int> cases[] = {
        {"45*-1*30*100*0*", 92},   // 46 minutes of 30-second ticks
        {"1*-1*30*100*0*", 4},
        {"0*-1*30*100*0*", 1},     // 30 s after the start
    };
    for (const auto& [argument, stopTick] : cases) {
        SCOPED_TRACE(argument);
        target.log.clear();
        launch(argument);
        ASSERT_TRUE(stopTimer.on);
        int tick = 0;
        while (stopTimer.on && tick < 1000) {
            ++tick;
            sequence.stopCheckTick();
        }
        EXPECT_EQ(tick, stopTick);
        EXPECT_EQ(target.log, QStringList({"play", "sounding ", "stop"}));
    }
}

TEST_F(LaunchSequenceTest, PowerActionArmsTheCountdownInsteadOfTheStopTimer)
{
    launch("30*0*60*150*5*");
    EXPECT_EQ(target.log, QStringList({"arm 60 30 0", "play", "sounding "}));
    EXPECT_FALSE(stopTimer.on);
}

TEST_F(LaunchSequenceTest, ActionIndexPastTheListStopsThePlayingInsteadOfArming)
{
    for (const char* argument : {"30*5*60*150*0*", "30*99*60*150*0*", "30*-7*60*150*0*"}) {
        SCOPED_TRACE(argument);
        stopTimer.on = false;
        launch(argument);
        EXPECT_EQ(target.log, QStringList({"play", "sounding "}));
        EXPECT_TRUE(stopTimer.on);
    }
}

TEST_F(LaunchSequenceTest, NothingPlayableChimesAndKeepsTheStop)
{
    struct Case {
        bool entries, playFails;
        const char* argument;
        QStringList log;
    };
    const Case cases[] = {
        {true, true, "30*0*60*150*5*/m/task.m3u", {"arm 60 30 0", "play", "chime", "sounding /m/task.m3u"}},
        {false, false, "30*0*60*150*5*", {"arm 60 30 0", "chime", "sounding "}},   // no file dialog
        {true, true, "0*-1*0*100*0*", {"play", "chime", "sounding "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        target.log.clear();
        target.entries = c.entries;
        target.playFails = c.playFails;
        EXPECT_NO_THROW(launch(c.argument));
        EXPECT_EQ(target.log, c.log);
        EXPECT_EQ(stopTimer.on, QByteArray(c.argument).startsWith("0*"));
    }
}

TEST(LaunchSequence, WithoutALaunchArmingDoesNothing)
{
    FakeLaunchTarget target;
    FlagTimerSwitch start, fade, stop;
    LaunchSequence sequence{target, {start, fade, stop}};
    sequence.arm();
    EXPECT_FALSE(start.on);
}

TEST_F(LaunchSequenceTest, UnlimitedPlayingIgnoresThePowerAction)
{
    launch("-1*2*30*100*0*");
    EXPECT_EQ(target.log, QStringList({"play", "sounding "}));
    EXPECT_FALSE(stopTimer.on);
}

}
