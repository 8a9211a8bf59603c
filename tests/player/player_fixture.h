#pragma once

#include "fakes.h"
#include "player.h"
#include "player_over_fakes.h"
#include "playlist.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "window_fakes.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

// A player over fakes, with a program directory of its own and scripted shuffle draws.
class PlayerTest : public testing::Test, protected PlayerOverFakes<> {
protected:
    RecordingPages pages;
    FlagTimerSwitch poll;
    Player player{playerParts(), poll, dir.filePath("auto.ini")};
    // Open shows the playlist window's playlist panel.
    QMetaObject::Connection shown =
        QObject::connect(&player, &Player::replacingPlaylist, [this] { pages.showPlaylistPanel(); });

    void fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            playlist.appendPath(QStringLiteral("/m/%1.mp3").arg(i));
            playlist.appendName(QStringLiteral("%1. song %2").arg(i + 1).arg(i));
        }
    }
    // The path the device opened last.
    QString playing() const { return device.openPath; }
    // Plays the current clip to its end and lets the poll advance.
    void endClip()
    {
        device.finish();
        player.pollTick();
    }
};
