#include "masked_copy.h"

void maskedCopy(QImage& dest, QPoint destPos, const QImage& source, const QRect& srcRect, TColor mask)
{
    if (dest.isNull() || source.isNull())
        return;
    if (dest.format() != QImage::Format_RGB32)
        dest = dest.convertToFormat(QImage::Format_RGB32);
    const QImage src = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    const QRgb m = skinColorToRgb(mask) & 0xffffffu;
    const QRect from = srcRect & src.rect();
    for (int sy = from.top(); sy <= from.bottom(); ++sy) {
        const int dy = destPos.y() + sy - srcRect.top();
        if (dy < 0 || dy >= dest.height())
            continue;
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(dest.scanLine(dy));
        for (int sx = from.left(); sx <= from.right(); ++sx) {
            const int dx = destPos.x() + sx - srcRect.left();
            if (dx < 0 || dx >= dest.width())
                continue;
            if (mask != clNone && (in[sx] & 0xffffffu) == m)
                continue;
            out[dx] = in[sx] | 0xff000000u;
        }
    }
}

QImage withMaskTransparent(const QImage& picture, TColor mask)
{
    if (picture.isNull())
        return {};
    // Through RGB32 every pixel is opaque first, as the skin's pictures are.
    QImage out = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mask == clNone)
        return out;
    const QRgb m = skinColorToRgb(mask);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == m)
                line[x] = 0;
    }
    return out;
}
