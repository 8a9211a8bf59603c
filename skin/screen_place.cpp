#include "screen_place.h"

#include "window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void placeOnScreen(QWidget& window, QPoint designed)
{
    if (onNativeWayland()) {
        noteCompositorPlacesWindows();
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    window.move(screen ? keptInside(QRect(designed, window.frameGeometry().size()), screen->availableGeometry())
                       : designed);
}
