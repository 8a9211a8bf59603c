#include "window_drag.h"

#include <QWidget>
#include <QWindow>

namespace {
// Pixels of travel that tell a drag from the jitter of a click.
constexpr int dragThreshold = 3;
}

void WindowDrag::press(QPoint globalPos)
{
    armed = true;
    origin = globalPos;
}

bool WindowDrag::move(QPoint globalPos, bool leftHeld)
{
    if (!armed || !leftHeld)
        return false;
    if ((globalPos - origin).manhattanLength() < dragThreshold)
        return false;
    armed = false;
    return true;
}

bool startWindowMove(QWidget* widget)
{
    QWindow* handle = widget ? widget->window()->windowHandle() : nullptr;
    if (!handle)
        return false;
    handle->startSystemMove();
    return true;
}
