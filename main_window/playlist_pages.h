#pragma once

// The playlist window as the main window's commands reach it: shown and
// brought forward, on one of its panels or on the one it shows.
class PlaylistPages {
public:
    virtual ~PlaylistPages() = default;
    virtual void showWindow() = 0;
    virtual void showPlaylistPanel() = 0;
    virtual void showAutoPlayPanel() = 0;
    virtual void showAutoClosePanel() = 0;
    virtual void showAboutPanel() = 0;
};
