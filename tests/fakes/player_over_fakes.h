#pragma once

#include "fakes.h"
#include "player.h"
#include "playlist.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "test_files.h"

#include <deque>

// The parts of a `Player` over fakes, in a program directory of its own.
// `Files` may count or refuse the saves. The shuffle's random starts are
// scripted by `draws`, first to last; with none left a pick starts at the top.
template <typename Files = PlaylistFiles>
struct PlayerOverFakes {
    ByteNamesTemporaryDir dir;   // a drop of names that are not UTF-8 is tested
    FakeMediaDevice device;
    FakeOutputVolume output;
    Playlist playlist;
    std::deque<int> draws;
    ShufflePool pool{[this](int count) {
        const int start = draws.empty() ? 0 : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return start % count;
    }};
    Files files{dir.path()};
    FakeFileDialogs dialogs;

    Player::Parts playerParts() { return {device, output, playlist, pool, files, dialogs}; }
};
