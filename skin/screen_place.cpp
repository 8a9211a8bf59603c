#include "screen_place.h"

#include "window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

int keptInside(int start, int length, int areaStart, int areaLength)
{
    const int last = areaStart + areaLength - length;
    return std::max(areaStart, std::min(start, last));
}

}

QPoint keptInside(const QRect& window, const QRect& available)
{
    if (available.isEmpty())
        return window.topLeft();
    return {keptInside(window.x(), window.width(), available.x(), available.width()),
            keptInside(window.y(), window.height(), available.y(), available.height())};
}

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
