#pragma once

#include <QIcon>
#include <QSizeF>
#include <functional>

class QPainter;

// A small picture drawn in code rather than shipped: `draw` paints on a grid
// of `grid` units, scaled to whatever size the icon is shown at. It is drawn
// when first shown, so building a menu or a tool bar costs no painting.
QIcon drawnIcon(std::function<void(QPainter&)> draw, QSizeF grid);
