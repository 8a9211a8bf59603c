#include "button_strips.h"

#include "canvas.h"
#include "palette.h"
#include "pixel_font.h"

#include <QPainter>
#include <QPainterPath>

namespace {

enum Frame { Up, Pressed, Disabled, DisabledDown, Hot };

struct Look {
    QColor bodyTop, bodyBottom, ring, glyph;
    int shift;
};

Look transportLook(int frame, QColor tint)
{
    switch (frame) {
    case Pressed:
        return {QColor(30, 33, 39), QColor(62, 67, 78), QColor(6, 7, 9), tint, 1};
    case Disabled:
        return {QColor(60, 62, 68), QColor(52, 54, 60), QColor(30, 31, 35), QColor(104, 108, 116), 0};
    case DisabledDown:
        return {QColor(40, 42, 46), QColor(48, 50, 55), QColor(24, 25, 28), QColor(86, 90, 96), 1};
    case Hot:
        return {QColor(128, 136, 154), QColor(62, 68, 80), palette::accent, QColor(255, 255, 255), 0};
    default:
        return {QColor(100, 106, 120), QColor(44, 48, 56), QColor(10, 11, 13), palette::glyph, 0};
    }
}

void drawTransportGlyph(QPainter& p, TransportGlyph glyph, QPointF c, QColor color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    auto triangle = [&](double tipX, double baseX, double halfHeight) {
        QPainterPath path;
        path.moveTo(baseX, c.y() - halfHeight);
        path.lineTo(tipX, c.y());
        path.lineTo(baseX, c.y() + halfHeight);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (glyph) {
    case TransportGlyph::Play:
        triangle(c.x() + 4.0, c.x() - 2.5, 4.5);
        break;
    case TransportGlyph::Pause:
        p.drawRect(QRectF(c.x() - 3.5, c.y() - 4, 2.5, 8));
        p.drawRect(QRectF(c.x() + 1, c.y() - 4, 2.5, 8));
        break;
    case TransportGlyph::Stop:
        p.drawRect(QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7));
        break;
    case TransportGlyph::Previous:
        p.drawRect(QRectF(c.x() - 4.5, c.y() - 4, 2, 8));
        triangle(c.x() - 2.5, c.x() + 4, 4);
        break;
    case TransportGlyph::Next:
        p.drawRect(QRectF(c.x() + 2.5, c.y() - 4, 2, 8));
        triangle(c.x() + 2.5, c.x() - 4, 4);
        break;
    }
}

QImage transportFrame(QSize size, TransportGlyph glyph, int frame, QColor tint)
{
    const Look look = transportLook(frame, tint);
    return flattenOnMask(
        size,
        [&](QPainter& p) {
            const QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
            p.setPen(QPen(look.ring, 1.2));
            QLinearGradient body(0, 0, 0, size.height());
            body.setColorAt(0, look.bodyTop);
            body.setColorAt(1, look.bodyBottom);
            p.setBrush(body);
            p.drawEllipse(outer);
            // A lit rim on the upper half reads as a domed cap.
            if (frame == Up || frame == Hot) {
                p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
                p.setBrush(Qt::NoBrush);
                p.drawArc(outer.adjusted(1.5, 1.5, -1.5, -1.5), 30 * 16, 120 * 16);
            }
            const QPointF centre(size.width() / 2.0, size.height() / 2.0 + look.shift);
            drawTransportGlyph(p, glyph, centre + QPointF(0.6, 0.8), QColor(0, 0, 0, 120));
            drawTransportGlyph(p, glyph, centre, look.glyph);
        },
        palette::faceBottom, palette::buttonMask);
}

QStringList keyArt(KeyGlyph glyph)
{
    switch (glyph) {
    case KeyGlyph::Close:
        return {"X...X", ".X.X.", "..X..", ".X.X.", "X...X"};
    case KeyGlyph::Minimize:
        return {".....", ".....", ".....", "XXXXX", "XXXXX"};
    case KeyGlyph::SwitchMode:
        return {"..X..", ".XXX.", ".....", ".XXX.", "..X.."};
    case KeyGlyph::List:
        return {"X.XXXX", "......", "X.XXXX", "......", "X.XXXX"};
    case KeyGlyph::Info:
        return {".XX.", "....", "XXX.", ".XX.", ".XX.", "XXXX"};
    case KeyGlyph::Open:
        return {"..X..", ".XXX.", "XXXXX", ".....", "XXXXX"};
    case KeyGlyph::Config:
        return {".X.X.", "XXXXX", "XX.XX", "XXXXX", ".X.X."};
    case KeyGlyph::Help:
        return {"XXX", "..X", ".XX", ".X.", "...", ".X."};
    }
    return {};
}

QImage keyFrame(QSize size, KeyGlyph glyph, int frame)
{
    QColor fill(64, 68, 79), light(102, 108, 124), dark(16, 17, 20), ink = palette::glyph;
    int shift = 0;
    bool sunken = false;
    switch (frame) {
    case Pressed:
        fill = QColor(30, 33, 39), ink = palette::accent, shift = 1, sunken = true;
        break;
    case Disabled:
        fill = QColor(50, 52, 58), light = dark = QColor(40, 42, 46), ink = QColor(96, 100, 108);
        break;
    case DisabledDown:
        fill = QColor(38, 40, 44), light = dark = QColor(32, 33, 37), ink = QColor(80, 84, 90), shift = 1;
        break;
    case Hot:
        fill = QColor(86, 92, 106), light = QColor(140, 148, 166), ink = QColor(255, 255, 255);
        if (glyph == KeyGlyph::Close)
            ink = palette::warn;
        break;
    default:
        break;
    }
    QImage image = newPicture(size.width(), size.height(), fill);
    drawBevel(image, image.rect(), sunken, dark, light);
    const QStringList art = keyArt(glyph);
    const int x = (size.width() - int(art.front().size()) + 1) / 2 + shift;
    const int y = (size.height() - int(art.size()) + 1) / 2 + shift;
    drawPixelArt(image, x, y, art, ink);
    return image;
}

} // namespace

QImage transportStrip(QSize frame, TransportGlyph glyph, QColor tint)
{
    QList<QImage> frames;
    for (int i = 0; i < 5; ++i)
        frames << transportFrame(frame, glyph, i, tint);
    return joinFrames(frames);
}

QImage keyStrip(QSize frame, KeyGlyph glyph)
{
    QList<QImage> frames;
    for (int i = 0; i < 5; ++i)
        frames << keyFrame(frame, glyph, i);
    return joinFrames(frames);
}
