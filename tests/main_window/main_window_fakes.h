#pragma once

#include "built_in_skin.h"
#include "companion_service.h"
#include "error_loop.h"
#include "fakes.h"
#include "player.h"
#include "player_over_fakes.h"
#include "playlist.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "skin_engine.h"
#include "t_form_main.h"
#include "window_fakes.h"

#include <QTemporaryDir>

// What the main window asks of the playlist window, recorded: the pages
// shown, and the countdowns a launch arms.
inline void recordPlaylistWindowRequests(TForm_main& form, RecordingPages& pages, RecordingAutoClose& autoClose)
{
    const std::pair<void (TForm_main::*)(), void (PlaylistPages::*)()> shown[] = {
        {&TForm_main::playlistWindowWanted, &PlaylistPages::showWindow},
        {&TForm_main::playlistPanelWanted, &PlaylistPages::showPlaylistPanel},
        {&TForm_main::autoPlayPanelWanted, &PlaylistPages::showAutoPlayPanel},
        {&TForm_main::autoClosePanelWanted, &PlaylistPages::showAutoClosePanel},
        {&TForm_main::aboutPanelWanted, &PlaylistPages::showAboutPanel},
    };
    for (const auto& [wanted, show] : shown)
        QObject::connect(&form, wanted, [&pages, show] { (pages.*show)(); });
    QObject::connect(&form, &TForm_main::autoCloseArmed, [&autoClose](int notice, int minutes, int action) {
        autoClose.armCountdown(notice, minutes, action);
    });
    QObject::connect(&form.player(), &Player::replacingPlaylist, [&pages] { pages.showPlaylistPanel(); });
}

// The real main window over fakes, with a program directory of its own; made,
// not yet through its creation step. `Files` may count or refuse the saves.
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
    Player player{this->playerParts(), dir.path()};
    TSkinEngine skin;
    bool skinLoaded = (loadBuiltInSkin(skin), true);
    TForm_main form{{player, skin, shell, companion, errors, dir.filePath("help.html")}};
    bool recording = (recordPlaylistWindowRequests(form, pages, autoClose), true);
};
