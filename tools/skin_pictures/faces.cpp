#include "faces.h"

#include "canvas.h"
#include "palette.h"
#include "pixel_font.h"

namespace {

// A dark recess with a sunken edge, for controls to sit in.
void plateAt(QImage& face, const QRect& area, QColor fill = palette::plate)
{
    fillRect(face, area, fill);
    drawBevel(face, area, true, palette::edgeDark, palette::edgeLight);
}

void lcdAt(QImage& face, const QRect& area)
{
    fillRect(face, area, palette::lcdBack);
    drawBevel(face, area, true, palette::edgeDark, palette::edgeLight);
    // A faint glass sheen on the upper edge.
    fillRect(face, QRect(area.left() + 1, area.top() + 1, area.width() - 2, 1), QColor(14, 30, 19));
}

// The groove a slider's thumb runs in; the thumb is 6 high, centred.
void grooveAt(QImage& face, int left, int top, int width)
{
    fillRect(face, QRect(left, top + 2, width, 4), QColor(12, 13, 16));
    fillRect(face, QRect(left, top + 3, width, 2), QColor(22, 46, 28));
    fillRect(face, QRect(left, top + 6, width, 1), palette::edgeLight);
}

void brushed(QImage& face, int top, int bottom)
{
    fillVerticalGradient(face, QRect(0, top, face.width(), bottom - top + 1), palette::faceTop, palette::faceBottom);
    for (int y = top; y <= bottom; y += 3)
        for (int x = 0; x < face.width(); ++x)
            face.setPixelColor(x, y, mix(face.pixelColor(x, y), QColor(255, 255, 255), 0.025));
}

void grille(QImage& face, int left, int top, int width, int height)
{
    for (int x = left; x < left + width; x += 3) {
        fillRect(face, QRect(x, top, 1, height), palette::edgeDark);
        fillRect(face, QRect(x + 1, top, 1, height), mix(palette::faceTop, palette::rimLight, 0.3));
    }
}

void equaliserMark(QImage& face, int left, int bottom)
{
    const int heights[] = {4, 7, 10, 6, 8, 3, 5};
    for (int i = 0; i < 7; ++i)
        for (int h = 0; h < heights[i]; h += 2)
            fillRect(face, QRect(left + i * 4, bottom - h, 3, 1), h >= 8 ? palette::accent : QColor(54, 112, 62));
}

void sliderLabel(QImage& face, int x, int y, const QString& text)
{
    drawPixelText(face, x, y, PixelFont::Small3x5, text, palette::label);
}

} // namespace

QImage mainFace()
{
    QImage face = newPicture(340, 59, palette::faceBottom);
    brushed(face, 0, 58);

    drawPixelText(face, 13, 8, PixelFont::Large5x7, "CORVALA", QColor(8, 9, 11), 2);
    drawPixelText(face, 12, 7, PixelFont::Large5x7, "CORVALA", palette::accent, 2);
    drawPixelText(face, 13, 23, PixelFont::Small3x5, "MUSIC CLOCK", palette::label);
    equaliserMark(face, 102, 20);

    plateAt(face, QRect(2, 30, 122, 27));          // transport and mute
    lcdAt(face, QRect(140, 8, 65, 22));            // status digit and clock
    plateAt(face, QRect(205, 9, 38, 15));          // continuous, shuffle, auto play
    grille(face, 247, 12, 27, 10);
    plateAt(face, QRect(277, 9, 58, 16));          // info, mode, help, minimise, close
    plateAt(face, QRect(141, 31, 192, 16), QColor(0, 0, 0)); // title line

    sliderLabel(face, 128, 50, "VOL");
    grooveAt(face, 146, 48, 57);
    sliderLabel(face, 207, 50, "POS");
    grooveAt(face, 220, 48, 111);

    cutWindowOutline(face, 0, 58, 6, palette::faceMask);
    return face;
}

QImage mainMiniFace()
{
    QImage face = newPicture(340, 30, palette::faceBottom);
    brushed(face, 1, 28);

    plateAt(face, QRect(2, 3, 122, 24));            // transport and mute
    plateAt(face, QRect(142, 5, 68, 16), QColor(0, 0, 0)); // title line
    lcdAt(face, QRect(210, 3, 60, 18));             // status digit and clock
    plateAt(face, QRect(270, 7, 36, 13));           // continuous, shuffle, auto play
    plateAt(face, QRect(309, 5, 26, 14));           // mode and close

    sliderLabel(face, 128, 22, "VOL");
    grooveAt(face, 147, 20, 57);
    grooveAt(face, 221, 20, 111);

    cutWindowOutline(face, 1, 28, 5, palette::faceMask);
    return face;
}

QImage playlistFace()
{
    QImage face = newPicture(317, 300, palette::faceBottom);
    fillVerticalGradient(face, QRect(0, 1, 317, 29), palette::faceTop, mix(palette::faceTop, palette::faceBottom, 0.5));
    fillVerticalGradient(face, QRect(0, 30, 317, 267), mix(palette::faceTop, palette::faceBottom, 0.5),
                         palette::faceBottom);

    drawPixelText(face, 15, 11, PixelFont::Large5x7, "CORVALA", QColor(8, 9, 11));
    drawPixelText(face, 14, 10, PixelFont::Large5x7, "CORVALA", palette::accent);
    drawPixelText(face, 62, 12, PixelFont::Small3x5, "PLAYLIST", palette::label);
    fillRect(face, QRect(8, 26, 301, 1), palette::edgeDark);
    fillRect(face, QRect(8, 27, 301, 1), QColor(70, 75, 86));
    plateAt(face, QRect(274, 7, 27, 15));           // minimise and close

    fillRect(face, QRect(9, 30, 299, 27), palette::plate); // tab row
    plateAt(face, QRect(10, 56, 297, 235), QColor(14, 15, 18)); // pages
    fillRect(face, QRect(14, 59, 289, 204), QColor(0, 0, 0));   // the list
    fillRect(face, QRect(11, 268, 295, 1), palette::edgeDark);  // above the tool buttons

    cutWindowOutline(face, 1, 296, 7, palette::faceMask);
    return face;
}
