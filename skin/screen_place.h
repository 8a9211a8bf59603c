#pragma once

#include "dialog_fit.h"   // keptInside

#include <QPoint>
#include <QRect>

class QWidget;


// The window moved to `designed`, kept inside the primary screen's available
// area. On native Wayland the compositor places it, and the log says so once.
void placeOnScreen(QWidget& window, QPoint designed);
