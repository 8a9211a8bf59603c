#pragma once

#include <QWidget>
#include <functional>

// Runs `work` once, on the GUI thread, after the window's first frame is on
// the screen: what the start does not need in order to show the window waits
// until it is shown. A window that is not shown, or whose frame does not come
// within a second (minimised by a window manager), runs it anyway.
void afterFirstFrame(QWidget& window, std::function<void()> work);
