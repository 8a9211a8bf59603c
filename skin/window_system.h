#pragma once

#include <QStringView>

// Native Wayland windows are placed, stacked and moved by the compositor, and a
// widget mask there sets only where input lands; on X the program does all of it.
bool isNativeWaylandPlatform(QStringView platformName);
// For the running application's platform.
bool onNativeWayland();

// Says once on standard error that the compositor, not the program, decides
// where the windows go and which stays on top.
void noteCompositorPlacesWindows();
