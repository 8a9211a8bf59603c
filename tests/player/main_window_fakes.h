#pragma once

#include "companion_service.h"
#include "error_loop.h"
#include "fakes.h"
#include "playlist.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "t_form_main.h"
#include "window_fakes.h"

#include <QTemporaryDir>

// The real main window over fakes, with a program directory of its own; made,
// not yet through its creation step. `Files` may count or refuse the saves.
template <typename Files = PlaylistFiles>
struct MainWindowOverFakes {
    QTemporaryDir dir;
    FakeMediaDevice device;
    FakeOutputVolume output;
    Playlist playlist;
    ShufflePool pool;
    Files files{dir.path()};
    FakeFileDialogs dialogs;
    RecordingPages pages;
    FakeShell shell;
    FakeServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    RecordingAutoClose autoClose;
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    TForm_main form{{{device, output, playlist, pool, files, dialogs, pages}, shell, companion, autoClose, errors,
                     dir.path(), dir.filePath("help.html")}};
};
