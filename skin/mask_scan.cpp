#include "mask_scan.h"

QVector<QRect> scanMaskRects(const QImage& source, TColor mask, QPoint offset)
{
    QVector<QRect> rects;
    const QImage picture = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width();
    const QRgb m = skinColorToRgb(mask) & 0xffffffu;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto isMask = [&](int x) { return (row[x] & 0xffffffu) == m; };
        int x = 0;
        for (;;) {
            while (x <= w - 1 && isMask(x))
                ++x;
            const int start = x;
            ++x;
            while (x <= w - 1 && !isMask(x))
                ++x;
            const int end = x;
            if (start < w - 1)
                rects.append(QRect(offset.x() + start, offset.y() + y, end - start, 1));
            if (x >= w - 1)
                break;
        }
    }
    return rects;
}
