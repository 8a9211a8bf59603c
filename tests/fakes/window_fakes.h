#pragma once

// Test doubles of what the main window asks of the playlist window.

#include "auto_close_arming.h"
#include "playlist_pages.h"

#include <QStringList>

class RecordingPages : public PlaylistPages {
public:
    QStringList shown;
    void showWindow() override { shown << "window"; }
    void showPlaylistPanel() override { shown << "playlist"; }
    void showAutoPlayPanel() override { shown << "autoplay"; }
    void showAutoClosePanel() override { shown << "autoclose"; }
    void showAboutPanel() override { shown << "about"; }
};

class RecordingAutoClose : public AutoCloseArming {
public:
    QStringList armed;
    void armCountdown(int notice, int minutes, int action) override
    {
        armed << QStringLiteral("%1 %2 %3").arg(notice).arg(minutes).arg(action);
    }
};
