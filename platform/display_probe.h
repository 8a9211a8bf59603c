#pragma once

#include <QString>
#include <optional>

// Why no window can be shown with this process's environment: the platforms
// Qt would take (QT_QPA_PLATFORM, a ;-separated list of which the first that
// opens is taken; else X11 with DISPLAY, else Wayland with WAYLAND_DISPLAY)
// have no display that takes a connection. None when one does, or when
// another platform was chosen.
std::optional<QString> missingDisplay();

// Why the X server of DISPLAY takes no connection, if it does not.
std::optional<QString> missingX11Display();

// Qt ends the process with a fatal message when no platform opens. While
// one of these exists, that message becomes the line "corvala: no window can
// be shown: <why>" and the exit status 1, when the display is why. Qt's
// other messages of that time are held back: passed on when the report goes,
// or before Qt's own fatal message when the display is not the cause. Made
// around the application object, so that a start that opens pays for no
// probe of its own.
class DisplayFailureReport {
public:
    DisplayFailureReport();
    ~DisplayFailureReport();
    DisplayFailureReport(const DisplayFailureReport&) = delete;
    DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;
};

// A scheduled task is heard whether or not anyone is logged in to a desktop:
// without a display that opens, the player takes Qt's offscreen platform and
// says so on the standard error. Called before the application object exists.
void playWithoutWindowWhenNoDisplay();
