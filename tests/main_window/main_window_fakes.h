#pragma once

#include "built_in_skin.h"
#include "companion_service.h"
#include "error_loop.h"
#include "fakes.h"
#include "player.h"
#include "player_launch.h"
#include "player_over_fakes.h"
#include "playlist.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "skin_engine.h"
#include "start_up.h"
#include "t_form_main.h"
#include "window_fakes.h"

#include <QTemporaryDir>

// The real main window over fakes, with a program directory of its own; made,
// not yet through its creation step. What it asks of the playlist window, the
// pages shown and the countdowns a launch arms, is recorded through the
// program's own wiring. `Files` may count or refuse the saves.
template <typename Files = PlaylistFiles>
struct MainWindowOverFakes : PlayerOverFakes<Files> {
    using PlayerOverFakes<Files>::dir;
    using PlayerOverFakes<Files>::device;
    using PlayerOverFakes<Files>::output;
    using PlayerOverFakes<Files>::playlist;
    using PlayerOverFakes<Files>::pool;
    using PlayerOverFakes<Files>::files;
    using PlayerOverFakes<Files>::dialogs;
    RecordingPages pages;
    FakeShell shell;
    FakeServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    RecordingAutoClose autoClose;
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    Player player{this->playerParts(), dir.filePath("auto.ini")};
    TSkinEngine skin;
    bool skinLoaded = (loadBuiltInSkin(skin), true);
    PlayerLaunch launch{player};
    TForm_main form{{player, launch, skin, shell, companion, errors, dir.filePath("help.html")}};
    bool recording = (connectWindows(form, player, launch, pages, autoClose, errors), true);
};
