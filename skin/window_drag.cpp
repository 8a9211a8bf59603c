#include "window_drag.h"

#include "window_system.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
// Pixels of travel that tell a drag from the jitter of a click.
constexpr int dragThreshold = 3;

class DraggedWidget : public DraggedWindow {
public:
    explicit DraggedWidget(QWidget* widget) : widget(widget) {}
    bool exists() const override { return widget; }
    // A frameless window's move is a configure request that a window
    // manager honours, and without one the X server applies it directly.
    void moveTo(QPoint topLeft) override { widget->move(topLeft); }
    bool startSystemMove() override
    {
        QWindow* handle = widget->windowHandle();
        return handle && handle->startSystemMove();
    }

private:
    QPointer<QWidget> widget;
};
}

WindowDrag::WindowDrag(bool systemMove) : systemMove(systemMove) {}
WindowDrag::WindowDrag() : WindowDrag(onNativeWayland()) {}
WindowDrag::~WindowDrag() = default;

void WindowDrag::press(QWidget* target, QPoint globalPos, QPoint posInWindow)
{
    press(target ? std::make_unique<DraggedWidget>(target) : nullptr, globalPos, posInWindow);
}

void WindowDrag::press(std::unique_ptr<DraggedWindow> target, QPoint globalPos, QPoint posInWindow)
{
    window = std::move(target);
    armed = window != nullptr;
    started = false;
    pressPos = globalPos;
    // Taken from the press itself: under a reparenting window manager the
    // toolkit's own idea of a top-level's place can be stale.
    windowStart = globalPos - posInWindow;
}

bool WindowDrag::move(QPoint globalPos, bool leftHeld)
{
    if (!armed || !window || !window->exists())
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
    if (systemMove) {
        // The compositor holds the pointer until the button is let go, and
        // the release may never reach the window: this drag is over.
        window->startSystemMove();
        armed = false;
        return startsNow;
    }
    window->moveTo(windowStart + travel);
    return startsNow;
}

void WindowDrag::release()
{
    armed = false;
    started = false;
}
