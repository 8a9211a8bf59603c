#pragma once

#include <QByteArray>
#include <QRect>
#include <QRegion>
#include <QVector>

// The raw data of a window shape: a 32-byte header (header size, type 1,
// rectangle count, rectangle bytes, bounds as left, top, right, bottom)
// followed by 16 bytes per rectangle (left, top, right, bottom; right and
// bottom exclusive), all little-endian 32-bit. Size 0 means no shape.
class TRgnData {
public:
    static constexpr int headerSize = 32;
    static constexpr int rectSize = 16;

    TRgnData() = default;
    ~TRgnData() { SetSize(0); }

    int Size() const { return size; }
    const QByteArray& Buffer() const { return buffer; }
    // Reallocates to exactly n bytes; n equal to Size does nothing.
    void SetSize(int n);

    // Sizes the buffer for the rectangles and fills it; no rectangles: size 0.
    void SetRects(const QVector<QRect>& rects);
    QVector<QRect> Rects() const;
    int RectCount() const;
    QRegion CreateRegion() const;

private:
    int size = 0;
    QByteArray buffer;
};
