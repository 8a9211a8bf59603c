#include "file_name.h"
#include "hand_over.h"

#include <gtest/gtest.h>

namespace {

std::string shown(const QVariantMap& map)
{
    std::string text;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        text += it.key().toStdString() + '=' + it.value().toString().toStdString() + ' ';
    return text;
}

// What travels over the bus comes back as it went, and what is missing or
// garbled keeps the default: no clip, no task, nothing waiting.
TEST(PlayingHandOver, WhatGoesOverTheBusComesBackAsItWent)
{
    PlayingHandOver full;
    full.entry = 4;
    full.file = "/m/ä b.mp3";
    full.positionMs = 61234;
    full.playing = true;
    full.paused = true;
    full.volume = 150;
    full.mute = true;
    // Names that are not UTF-8 too: a D-Bus string could not carry their bytes as they are.
    full.launch = FileName::fromBytes("30*0*60*150*5*/m/morning\xe9.m3u");
    full.title = "Weekend";
    full.launchStarted = true;
    full.progress = {true, true, 7};
    full.countdown = AutoClosePage::LaunchCountdown{60, 1800, 95, 0};
    full.snooze = TaskPlayingNotice::Snooze{FileName::fromBytes("5*-1*0*80*0*/m/\xff.m3u"), "Weekend", 420000};
    full.output = {{"sink", "corvala_out"}, {"userMuted", true}, {"userVolumes", QVariantList{0u, 0u}}};
    full.takenAtMs = 1798000000000;
    const QVariantMap map = full.toMap();
    const PlayingHandOver back = PlayingHandOver::fromMap(map);
    EXPECT_TRUE(back.toMap() == map) << shown(back.toMap()) << "\n" << shown(map);
    EXPECT_EQ(back.launch, full.launch);
    EXPECT_EQ(back.snooze->commandLine, full.snooze->commandLine);
    for (const QVariant& value : map)
        if (value.typeId() == QMetaType::QString) {
            EXPECT_FALSE(FileName::hasKeptBytes(value.toString())) << value.toString().toStdString();
        }
    EXPECT_EQ(back.countdown->counted, 95);
    EXPECT_EQ(back.snooze->remainingMs, 420000);
    EXPECT_EQ(back.output.value("sink").toString(), "corvala_out");
    EXPECT_EQ(back.output.value("userVolumes").toList().size(), 2);

    const PlayingHandOver none = PlayingHandOver::fromMap({{"entry", "x"}, {"position", QStringList{"a"}}});
    EXPECT_EQ(none.entry, -1);
    EXPECT_EQ(none.positionMs, 0);
    EXPECT_FALSE(none.playing);
    EXPECT_TRUE(none.launch.isEmpty());
    EXPECT_EQ(none.progress.stopCount, -1);
    EXPECT_FALSE(none.countdown);
    EXPECT_FALSE(none.snooze);
}

}
