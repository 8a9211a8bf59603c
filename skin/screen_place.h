#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window goes whose place the design fixes: that place, unless the
// window would then leave the screen's available area; then moved just far
// enough to lie inside it. A window larger than the area keeps its top-left
// corner inside, so that its caption and first controls can be reached.
QPoint keptInside(const QRect& window, const QRect& available);

// The window moved to `designed`, kept inside the primary screen's available
// area. On native Wayland the compositor places it, and the log says so once.
void placeOnScreen(QWidget& window, QPoint designed);
