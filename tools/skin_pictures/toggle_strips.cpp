#include "toggle_strips.h"

#include "canvas.h"
#include "palette.h"
#include "pixel_font.h"

#include <QPainter>
#include <QPainterPath>

namespace {

enum Frame { Unchecked, Checked, Grayed, UncheckedOff, CheckedOff, GrayedOff };

QStringList lampArt(LampGlyph glyph)
{
    switch (glyph) {
    case LampGlyph::Repeat:
        return {"......X.", "XXXXXXXX", "X.....X.", "X......X", ".X.....X", "XXXXXXXX", ".X......"};
    case LampGlyph::Shuffle:
        return {"XX....XX.", "..X..X.XX", "...XX....", "...XX....", "..X..X.XX", "XX....XX."};
    case LampGlyph::Clock:
        return {"..XXXX..", ".X....X.", "X...X..X", "X...X..X", "X...XX.X", "X......X", ".X....X.", "..XXXX.."};
    }
    return {};
}

QImage lampFrame(QSize size, LampGlyph glyph, int frame)
{
    QColor back = palette::plate, ink(104, 110, 122);
    switch (frame) {
    case Checked:
        back = QColor(20, 40, 24), ink = palette::lcdOn;
        break;
    case Grayed:
        back = QColor(30, 34, 28), ink = QColor(150, 160, 96);
        break;
    case UncheckedOff:
        ink = QColor(58, 62, 70);
        break;
    case CheckedOff:
        back = QColor(24, 30, 26), ink = QColor(70, 104, 76);
        break;
    case GrayedOff:
        ink = QColor(78, 82, 66);
        break;
    default:
        break;
    }
    QImage image = newPicture(size.width(), size.height(), back);
    const QStringList art = lampArt(glyph);
    const int x = (size.width() - int(art.front().size())) / 2;
    const int y = (size.height() - int(art.size())) / 2;
    drawPixelArt(image, x, y, art, ink);
    return image;
}

void drawSpeaker(QPainter& p, QColor ink, int frame)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath cone;
    cone.moveTo(2.5, 6);
    cone.lineTo(4.5, 6);
    cone.lineTo(7.5, 3);
    cone.lineTo(7.5, 13);
    cone.lineTo(4.5, 10);
    cone.lineTo(2.5, 10);
    cone.closeSubpath();
    p.drawPath(cone);
    p.setBrush(Qt::NoBrush);
    const bool muted = frame == Checked || frame == CheckedOff;
    const bool half = frame == Grayed || frame == GrayedOff;
    if (muted) {
        const QColor cross = frame == Checked ? palette::warn : QColor(110, 80, 78);
        p.setPen(QPen(cross, 1.4));
        p.drawLine(QPointF(9, 5.5), QPointF(13, 10.5));
        p.drawLine(QPointF(13, 5.5), QPointF(9, 10.5));
        return;
    }
    const QColor wave = frame == Unchecked ? palette::accent : frame == Grayed ? QColor(140, 150, 96)
                                                                             : QColor(80, 90, 84);
    p.setPen(QPen(wave, 1.2));
    p.drawArc(QRectF(5.5, 5, 5, 6), -60 * 16, 120 * 16);
    if (!half)
        p.drawArc(QRectF(5.5, 2.5, 8, 11), -60 * 16, 120 * 16);
}

QImage muteFrame(QSize size, int frame)
{
    const bool enabled = frame < UncheckedOff;
    return flattenOnMask(
        size,
        [&](QPainter& p) {
            QLinearGradient body(0, 0, 0, size.height());
            body.setColorAt(0, enabled ? QColor(92, 98, 112) : QColor(60, 62, 68));
            body.setColorAt(1, enabled ? QColor(42, 46, 54) : QColor(50, 52, 57));
            p.setPen(QPen(enabled ? QColor(10, 11, 13) : QColor(30, 31, 35), 1.0));
            p.setBrush(body);
            p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 4, 4);
            drawSpeaker(p, enabled ? palette::glyph : QColor(104, 108, 116), frame);
        },
        palette::faceBottom, palette::buttonMask);
}

QImage tabFrame(QSize size, const QString& label, int frame)
{
    const bool checked = frame == Checked || frame == CheckedOff;
    const bool enabled = frame < UncheckedOff;
    QColor top(48, 52, 61), bottom(34, 37, 44), ink(150, 156, 170);
    if (checked) {
        top = QColor(70, 76, 90), bottom = QColor(18, 20, 24), ink = QColor(206, 246, 206);
    } else if (frame == Grayed || frame == GrayedOff) {
        top = QColor(50, 52, 56), bottom = QColor(40, 42, 46), ink = QColor(120, 134, 110);
    }
    if (!enabled) {
        top = mix(top, QColor(44, 45, 48), 0.6), bottom = mix(bottom, QColor(36, 37, 40), 0.6);
        ink = mix(ink, QColor(60, 62, 66), 0.6);
    }
    QImage image = newPicture(size.width(), size.height(), palette::plate);
    const QRect body(1, 2, size.width() - 2, size.height() - 2);
    fillVerticalGradient(image, body, top, bottom);
    // Rounded upper corners and the tab's edges.
    const QColor edge = checked ? QColor(120, 128, 146) : QColor(76, 81, 93);
    fillRect(image, QRect(3, 1, size.width() - 6, 1), edge);
    fillRect(image, QRect(1, 3, 1, size.height() - 3), edge);
    fillRect(image, QRect(2, 2, 1, 1), edge);
    fillRect(image, QRect(size.width() - 3, 2, 1, 1), QColor(12, 13, 16));
    fillRect(image, QRect(size.width() - 2, 3, 1, size.height() - 3), QColor(12, 13, 16));
    if (checked && enabled)
        fillRect(image, QRect(3, 2, size.width() - 6, 2), palette::accent);
    if (!checked)
        fillRect(image, QRect(0, size.height() - 1, size.width(), 1), QColor(78, 83, 95));
    const int x = (size.width() - pixelTextWidth(PixelFont::Large5x7, label)) / 2;
    const int y = (size.height() - pixelTextHeight(PixelFont::Large5x7)) / 2 + (checked ? 1 : 0);
    drawPixelText(image, x + 1, y + 1, PixelFont::Large5x7, label, QColor(6, 7, 9));
    drawPixelText(image, x, y, PixelFont::Large5x7, label, ink);
    return image;
}

} // namespace

QImage lampStrip(QSize frame, LampGlyph glyph)
{
    QList<QImage> frames;
    for (int i = 0; i < 6; ++i)
        frames << lampFrame(frame, glyph, i);
    return joinFrames(frames);
}

QImage muteStrip(QSize frame)
{
    QList<QImage> frames;
    for (int i = 0; i < 6; ++i)
        frames << muteFrame(frame, i);
    return joinFrames(frames);
}

QImage tabStrip(QSize frame, const QString& label)
{
    QList<QImage> frames;
    for (int i = 0; i < 6; ++i)
        frames << tabFrame(frame, label, i);
    return joinFrames(frames);
}
