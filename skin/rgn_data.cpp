#include "rgn_data.h"

#include <QtEndian>

namespace {

void putInt(QByteArray& b, int offset, qint32 v)
{
    qToLittleEndian(v, b.data() + offset);
}

qint32 intAt(const QByteArray& b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

void putRect(QByteArray& b, int offset, const QRect& r)
{
    putInt(b, offset, r.left());
    putInt(b, offset + 4, r.top());
    putInt(b, offset + 8, r.left() + r.width());
    putInt(b, offset + 12, r.top() + r.height());
}

} // namespace

void TRgnData::SetSize(int n)
{
    if (n == size)
        return;
    size = n;
    if (n == 0) {
        buffer = QByteArray();
        return;
    }
    buffer.resize(n);
    buffer.squeeze();
}

void TRgnData::SetRects(const QVector<QRect>& rects)
{
    if (rects.isEmpty()) {
        SetSize(0);
        return;
    }
    SetSize(headerSize + rectSize * int(rects.size()));
    QRect bounds;
    for (const QRect& r : rects)
        bounds |= r;
    putInt(buffer, 0, headerSize);
    putInt(buffer, 4, 1);
    putInt(buffer, 8, qint32(rects.size()));
    putInt(buffer, 12, rectSize * qint32(rects.size()));
    putRect(buffer, 16, bounds);
    for (int i = 0; i < rects.size(); ++i)
        putRect(buffer, headerSize + rectSize * i, rects[i]);
}

int TRgnData::RectCount() const
{
    return size >= headerSize ? intAt(buffer, 8) : 0;
}

QVector<QRect> TRgnData::Rects() const
{
    QVector<QRect> rects;
    const int count = RectCount();
    rects.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int at = headerSize + rectSize * i;
        const QPoint topLeft(intAt(buffer, at), intAt(buffer, at + 4));
        const QPoint end(intAt(buffer, at + 8), intAt(buffer, at + 12));
        rects.append(QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())));
    }
    return rects;
}

QRegion TRgnData::CreateRegion() const
{
    const QVector<QRect> rects = Rects();
    QRegion region;
    // The scan yields disjoint, y-x sorted rectangles of one row each, which
    // is the order setRects requires.
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}
