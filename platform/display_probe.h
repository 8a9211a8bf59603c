#pragma once

#include <QString>
#include <optional>

// Why no window can be shown with this process's environment: the platform
// Qt would take (QT_QPA_PLATFORM, else X11 with DISPLAY, else Wayland with
// WAYLAND_DISPLAY) has no display that takes a connection. None when one
// does, or when another platform was chosen.
std::optional<QString> missingDisplay();

// A scheduled task is heard whether or not anyone is logged in to a desktop:
// without a display that opens, the player takes Qt's offscreen platform and
// says so on the standard error. Called before the application object exists.
void playWithoutWindowWhenNoDisplay();
