#pragma once

#include "skin_color.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

// The horizontal runs of a picture's non-mask pixels, one rectangle each, row
// by row, moved by offset. A run that starts in the last column is left out;
// a run reaching the last column from further left keeps it.
QVector<QRect> scanMaskRects(const QImage& picture, TColor mask, QPoint offset = {});
