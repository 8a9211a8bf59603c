#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

// Drawing helpers shared by the skin's pictures. All work on Format_RGB32
// images with exact, unblended pixels unless a function says otherwise.

QImage newPicture(int width, int height, QColor fill);

void fillVerticalGradient(QImage& image, const QRect& area, QColor top, QColor bottom);
// A sunken (or raised) 1-pixel frame around area, drawn on its edge pixels.
void drawBevel(QImage& image, const QRect& area, bool sunken, QColor dark, QColor light);
void fillRect(QImage& image, const QRect& area, QColor color);

// Cuts a window outline: rows outside [firstRow, lastRow] and the rounded
// corners become mask; the outline gets a dark rim and a lit inner edge.
void cutWindowOutline(QImage& image, int firstRow, int lastRow, int radius, QColor mask);

// Antialiased drawing into a transparent frame, then flattened: pixels at
// least half covered become opaque over edgeBlend, the rest become mask.
using ArgbPainter = std::function<void(class QPainter&)>;
QImage flattenOnMask(QSize size, const ArgbPainter& paint, QColor edgeBlend, QColor mask);

// Lays frames of equal size side by side into one strip.
QImage joinFrames(const QList<QImage>& frames);

QColor mix(QColor a, QColor b, double t);
