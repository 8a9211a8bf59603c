#include "window_drag.h"

#include <QWidget>

namespace {
// Pixels of travel that tell a drag from the jitter of a click.
constexpr int dragThreshold = 3;
}

void WindowDrag::press(QWidget* target, QPoint globalPos, QPoint posInWindow)
{
    window = target;
    armed = window != nullptr;
    started = false;
    pressPos = globalPos;
    // Taken from the press itself: under a reparenting window manager the
    // toolkit's own idea of a top-level's place can be stale.
    windowStart = globalPos - posInWindow;
}

bool WindowDrag::move(QPoint globalPos, bool leftHeld)
{
    if (!armed || !window)
        return false;
    if (!leftHeld) {
        release();
        return false;
    }
    const QPoint travel = globalPos - pressPos;
    if (!started && travel.manhattanLength() < dragThreshold)
        return false;
    const bool startsNow = !started;
    started = true;
    // A frameless window's move is a configure request that a window
    // manager honours, and without one the X server applies it directly.
    window->move(windowStart + travel);
    return startsNow;
}

void WindowDrag::release()
{
    armed = false;
    started = false;
}
