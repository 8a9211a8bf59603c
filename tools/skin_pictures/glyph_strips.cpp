#include "glyph_strips.h"

#include "canvas.h"
#include "palette.h"
#include "pixel_font.h"

#include <QHash>

namespace {

constexpr int cellWidth = 7;
constexpr int cellHeight = 13;

// Segments a to g: top, upper right, lower right, bottom, lower left, upper
// left, middle; two pixels thick within a 7 x 12 glyph, with open corners.
const QList<QRect>& segments()
{
    static const QList<QRect> s = {
        QRect(2, 0, 3, 2),  // a
        QRect(5, 2, 2, 3),  // b
        QRect(5, 7, 2, 3),  // c
        QRect(2, 10, 3, 2), // d
        QRect(0, 7, 2, 3),  // e
        QRect(0, 2, 2, 3),  // f
        QRect(2, 5, 3, 2),  // g
    };
    return s;
}

QString segmentsOf(QChar ch)
{
    static const QHash<QChar, QString> lit = {
        {'0', "abcdef"}, {'1', "bc"},    {'2', "abdeg"}, {'3', "abcdg"},   {'4', "bcfg"}, {'5', "acdfg"},
        {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"}, {'-', "g"},
    };
    return lit.value(ch);
}

void drawCell(QImage& image, int x0, QChar ch)
{
    const QString on = segmentsOf(ch);
    const int top = 0;
    if (ch == ':') {
        for (int y : {3, 8})
            fillRect(image, QRect(x0 + 2, top + y, 2, 2), palette::lcdOn);
        return;
    }
    for (int i = 0; i < 7; ++i) {
        const bool lit = on.contains(QChar('a' + i));
        // Dark segments stay faintly visible, as on a real LCD.
        fillRect(image, segments()[i].translated(x0, top), lit ? palette::lcdOn : palette::lcdOff);
    }
}

} // namespace

QImage lcdDigitStrip(const QString& layout)
{
    QImage image = newPicture(cellWidth * int(layout.size()), cellHeight, palette::lcdBack);
    for (int i = 0; i < layout.size(); ++i)
        drawCell(image, i * cellWidth, layout[i]);
    return image;
}

QImage statusStrip()
{
    QImage image = newPicture(cellWidth * 3, cellHeight, palette::lcdBack);
    drawPixelArt(image, 1, 2, {"X....", "XX...", "XXX..", "XXXX.", "XXXXX", "XXXX.", "XXX..", "XX...", "X...."},
                 palette::lcdOn);
    drawPixelArt(image, cellWidth + 1, 2,
                 {"XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX"}, palette::lcdOn);
    drawPixelArt(image, 2 * cellWidth + 1, 4, {"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"}, palette::lcdOn);
    return image;
}

QImage thumbStrip()
{
    QImage image = newPicture(20, 6, palette::rimDark);
    const struct {
        int x;
        QColor top, bottom, notch;
    } looks[] = {{0, QColor(214, 220, 230), QColor(118, 124, 138), palette::accent},
                 {10, QColor(96, 100, 108), QColor(62, 64, 70), QColor(80, 84, 92)}};
    for (const auto& look : looks) {
        fillVerticalGradient(image, QRect(look.x + 1, 1, 8, 4), look.top, look.bottom);
        fillRect(image, QRect(look.x + 4, 1, 2, 4), look.notch);
    }
    return image;
}
