#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Two bitmap fonts for the skin's lettering, so that the pictures come out
// the same on every machine, whatever fonts it has.
enum class PixelFont { Large5x7, Small3x5 };

int pixelTextWidth(PixelFont font, const QString& text, int scale = 1);
int pixelTextHeight(PixelFont font, int scale = 1);
// Upper-case letters, digits, blank and a few signs; others draw as blanks.
void drawPixelText(QImage& image, int x, int y, PixelFont font, const QString& text, QColor color,
                   int scale = 1);
// A glyph given as rows of 'X' (set) and '.' (clear).
void drawPixelArt(QImage& image, int x, int y, const QStringList& rows, QColor color);
