#include "canvas.h"

#include <QPainter>
#include <cmath>

QImage newPicture(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QColor mix(QColor a, QColor b, double t)
{
    return QColor(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                  int(std::lround(a.green() + (b.green() - a.green()) * t)),
                  int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

void fillVerticalGradient(QImage& image, const QRect& area, QColor top, QColor bottom)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const double t = area.height() > 1 ? double(y - area.top()) / (area.height() - 1) : 0.0;
        fillRect(image, QRect(area.left(), y, area.width(), 1), mix(top, bottom, t));
    }
}

void fillRect(QImage& image, const QRect& area, QColor color)
{
    const QRect clipped = area & image.rect();
    const QRgb value = color.rgb();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            row[x] = value;
    }
}

void drawBevel(QImage& image, const QRect& area, bool sunken, QColor dark, QColor light)
{
    const QColor topLeft = sunken ? dark : light;
    const QColor bottomRight = sunken ? light : dark;
    fillRect(image, QRect(area.left(), area.top(), area.width(), 1), topLeft);
    fillRect(image, QRect(area.left(), area.top(), 1, area.height()), topLeft);
    fillRect(image, QRect(area.left() + 1, area.bottom(), area.width() - 1, 1), bottomRight);
    fillRect(image, QRect(area.right(), area.top() + 1, 1, area.height() - 1), bottomRight);
}

namespace {

// Pixels cut from each end of a row of a rounded rectangle.
int cornerInset(int row, int rows, int radius)
{
    const int fromEdge = std::min(row, rows - 1 - row);
    if (fromEdge >= radius)
        return 0;
    const double dy = radius - fromEdge - 0.5;
    return int(std::ceil(radius - std::sqrt(double(radius) * radius - dy * dy) - 0.25));
}

} // namespace

void cutWindowOutline(QImage& image, int firstRow, int lastRow, int radius, QColor mask)
{
    const int w = image.width();
    const int rows = lastRow - firstRow + 1;
    QVector<int> left(image.height(), w), right(image.height(), -1);
    for (int y = firstRow; y <= lastRow; ++y) {
        const int inset = std::max(1, cornerInset(y - firstRow, rows, radius));
        left[y] = inset - (y - firstRow >= radius && lastRow - y >= radius ? 1 : 0);
        right[y] = w - 1 - left[y];
    }
    auto inside = [&](int x, int y) { return y >= 0 && y < image.height() && x >= left[y] && x <= right[y]; };
    const QImage original = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y)) {
                image.setPixelColor(x, y, mask);
                continue;
            }
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            const bool nearEdge = !inside(x - 2, y) || !inside(x, y - 2);
            if (edge)
                image.setPixelColor(x, y, QColor(8, 9, 11));
            else if (nearEdge)
                image.setPixelColor(x, y, mix(original.pixelColor(x, y), QColor(150, 156, 172), 0.45));
        }
    }
}

QImage flattenOnMask(QSize size, const ArgbPainter& paint, QColor edgeBlend, QColor mask)
{
    QImage argb(size, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    {
        QPainter painter(&argb);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            if (c.alpha() < 128) {
                out.setPixelColor(x, y, mask);
                continue;
            }
            const double a = c.alphaF();
            out.setPixelColor(x, y, QColor(int(c.red() * a + edgeBlend.red() * (1 - a) + 0.5),
                                           int(c.green() * a + edgeBlend.green() * (1 - a) + 0.5),
                                           int(c.blue() * a + edgeBlend.blue() * (1 - a) + 0.5)));
        }
    }
    return out;
}

QImage joinFrames(const QList<QImage>& frames)
{
    const QSize one = frames.front().size();
    QImage strip(one.width() * int(frames.size()), one.height(), QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int i = 0; i < frames.size(); ++i)
        painter.drawImage(i * one.width(), 0, frames[i]);
    return strip;
}
