#include "player/player_fixture.h"
#include "task_sleep_guard.h"

#include <memory>

namespace {

class TaskSleepGuardTest : public PlayerTest {
protected:
    FakeSleepInhibitor inhibitor;
    std::unique_ptr<TaskSleepGuard> guard = std::make_unique<TaskSleepGuard>(inhibitor, player);

    void startTask(int clips)
    {
        fill(clips);
        player.play();
        guard->taskSounding("/lists/Morning.m3u");
        ASSERT_TRUE(inhibitor.held);
    }
};

TEST_F(TaskSleepGuardTest, LockNamesTheTasksPlaylist)
{
    startTask(2);
    EXPECT_EQ(inhibitor.calls, QStringList({"hold Playing the scheduled task of Morning.m3u"}));
    EXPECT_EQ(TaskSleepGuard::reason(""), "Playing the scheduled task of default.m3u");
}

TEST_F(TaskSleepGuardTest, LockLastsWhileTheTaskPlaysOnFromClipToClip)
{
    startTask(3);
    endClip();
    player.next();
    player.pause();
    player.pause();
    EXPECT_EQ(playing(), "/m/2.mp3");
    EXPECT_TRUE(inhibitor.held);
}

TEST_F(TaskSleepGuardTest, LockIsReleasedWhenThePlayingStops)
{
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Stop", [this] { player.stop(); }},
        {"end of the play order", [this] { endClip(); endClip(); }},
        {"program end", [this] { guard.reset(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        playlist.clear();
        guard = std::make_unique<TaskSleepGuard>(inhibitor, player);
        inhibitor.calls.clear();
        startTask(2);
        end();
        EXPECT_FALSE(inhibitor.held);
        EXPECT_EQ(inhibitor.calls.value(1), "release");
    }
}

}
