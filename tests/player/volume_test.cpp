#include "clock_text.h"
#include "player_fixture.h"
#include "volume_packing.h"

namespace {

TEST(ClockText, MinutesWrapAtAnHour)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00"}, {75000, "01:15"}, {(65 * 60 + 30) * 1000, "05:30"}, {122500, "02:02"}, {999, "00:00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(clockText(ms), text) << ms;
}

TEST(VolumePacking, PositionTimes256OnBothChannels)
{
    const std::pair<int, quint32> cases[] = {{200, 0xC800C800}, {100, 0x64006400}, {1, 0x01000100}, {0, 0}};
    for (const auto& [position, packed] : cases) {
        EXPECT_EQ(packVolume(position), packed) << position;
        EXPECT_EQ(unpackVolume(packed), position);
    }
}

TEST_F(PlayerTest, StartTakesTheOutputVolumeCappedAt200)
{
    output.value = 0xFFFFFFFF;
    player.takeSystemVolume();
    EXPECT_EQ(player.volume(), 200);
    EXPECT_EQ(output.value, 0xC800C800u);   // 51200 on both channels

    output.value = 0x00000000;   // a silent output is still written back
    Player other({device, output, playlist, pool, files, dialogs}, poll, dir.filePath("auto.ini"));
    output.writes.clear();
    other.takeSystemVolume();
    EXPECT_EQ(output.writes, QList<quint32>({0u}));
}

TEST_F(PlayerTest, VolumeStepsCapAndKeepTheClock)
{
    struct Case {
        int from;
        bool up;
        int to;
        int writes;
    };
    const Case cases[] = {{198, true, 200, 2}, {200, true, 200, 0}, {3, false, 0, 2}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
        player.setVolumePosition(c.from);
        player.setClock("01:23");
        output.writes.clear();
        c.up ? player.volumeUp() : player.volumeDown();
        EXPECT_EQ(player.volume(), c.to);
        EXPECT_EQ(output.writes.size(), c.writes);
        EXPECT_EQ(player.clock(), "01:23");
    }
}

TEST_F(PlayerTest, DraggingTheVolumeShowsItThenPutsTheTimeBack)
{
    player.setClock("02:10");
    player.volumePress();
    EXPECT_TRUE(player.holding());
    player.setVolumePosition(150);
    EXPECT_EQ(player.clock(), "75");
    EXPECT_EQ(output.value, packVolume(150));
    player.setVolumePosition(999);
    EXPECT_EQ(player.volume(), 200);
    player.volumeRelease();
    EXPECT_EQ(player.clock(), "02:10");
    EXPECT_FALSE(player.holding());
}

TEST_F(PlayerTest, MuteSilencesUntilTheVolumeChanges)
{
    player.setVolumePosition(100);
    player.setMute(true);
    EXPECT_EQ(output.value, 0u);
    player.volumeUp();   // the sound comes back at the new level, Mute stays on
    EXPECT_EQ(output.value, packVolume(105));
    EXPECT_TRUE(player.muted());
    player.toggleMute();
    EXPECT_FALSE(player.muted());
    EXPECT_EQ(output.value, packVolume(105));
}

// A task handed to a player that the user muted must be heard, also when its
// volume is the one the slider shows, or when something else set the output.
TEST_F(PlayerTest, LaunchVolumeClearsMuteAndSetsTheOutputAtTheSamePosition)
{
    struct Case {
        const char* what;
        bool muted;
        quint32 outputBefore;
        int launchPosition;
    };
    const Case cases[] = {
        {"muted, same position", true, 0, 100},
        {"muted, another position", true, 0, 160},
        {"output changed behind the slider", false, packVolume(20), 100},
        {"fade-in start at 0", true, 0, 0},
    };
    for (const Case& c : cases) {
        player.setMute(false);
        player.setVolumePosition(100);
        player.setMute(c.muted);
        output.value = c.outputBefore;
        player.takeLaunchVolume(c.launchPosition);
        EXPECT_FALSE(player.muted()) << c.what;
        EXPECT_EQ(player.volume(), c.launchPosition) << c.what;
        EXPECT_EQ(output.value, packVolume(c.launchPosition)) << c.what;
    }
}

TEST_F(PlayerTest, PollShowsThePositionInThousandths)
{
    fill(1);
    player.play();
    device.currentLength = 245000;
    device.currentPosition = 120000;
    player.pollTick();
    EXPECT_EQ(player.seekBar(), 489);
    EXPECT_EQ(player.clock(), "02:00");

    device.currentLength = 0;   // no length known: the bar stays at its start
    player.pollTick();
    EXPECT_EQ(player.seekBar(), 0);
}

TEST_F(PlayerTest, SeekDragStopsThenPlaysFromTheReleasePoint)
{
    fill(1);
    player.play();
    device.currentLength = 245000;
    player.seekPress();
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    EXPECT_FALSE(poll.on);
    player.seekMove(200);
    EXPECT_EQ(device.position(), 49000);
    player.setClock("xx");
    player.seekRelease(500);
    EXPECT_EQ(device.position(), 122500);
    EXPECT_EQ(player.clock(), "02:02");
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(poll.on);
    EXPECT_FALSE(player.holding());
}

TEST_F(PlayerTest, SeekWithNoClipOpenRaisesAndChangesNothing)
{
    player.seekPress();   // empty playlist: nothing at all
    EXPECT_TRUE(device.log.isEmpty());
    fill(1);
    EXPECT_THROW(player.seekPress(), AppError);
    EXPECT_THROW(player.seekRelease(500), AppError);
    EXPECT_FALSE(player.holding());
    EXPECT_FALSE(poll.on);
    EXPECT_TRUE(device.log.isEmpty());
}

}

namespace {

TEST_F(PlayerTest, SeekToMovesTheClipPlayingOrPausedAndTheDisplaysFollow)
{
    QList<qint64> seeks;
    QObject::connect(&player, &Player::seeked, [&](qint64 position) { seeks << position; });
    EXPECT_THROW(player.seekTo(1000), AppError);
    fill(1);
    player.play();
    device.currentLength = 245000;
    player.seekTo(120000);
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_EQ(player.seekBar(), 489);
    EXPECT_EQ(player.clock(), "02:00");

    player.pause();
    player.seekTo(60000);
    EXPECT_EQ(device.mode(), MediaMode::Paused);
    EXPECT_EQ(player.seekBar(), 244);
    EXPECT_EQ(player.clock(), "01:00");
    player.seekPress();
    player.seekRelease(500);
    EXPECT_EQ(seeks, QList<qint64>({120000, 60000, 122500}));
}

}
