#pragma once

#include "skin_color.h"

#include <QImage>
#include <QRect>

// Copies source's srcRect onto dest at destPos, leaving dest unchanged where
// the source pixel is exactly mask (clNone copies every pixel). Parts outside
// either picture are skipped.
void maskedCopy(QImage& dest, QPoint destPos, const QImage& source, const QRect& srcRect, TColor mask);

// The picture with every pixel that is exactly mask made transparent and all
// others opaque, for a window whose background shows through (clNone: all opaque).
QImage withMaskTransparent(const QImage& picture, TColor mask);
