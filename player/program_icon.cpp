#include "program_icon.h"

#include <QPainter>
#include <QPixmap>

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 48.0, size / 48.0);
        p.setPen(QPen(QColor(20, 70, 30), 2));
        p.setBrush(QColor(60, 170, 80));
        p.drawEllipse(QRectF(2, 2, 44, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(13, 29, 10, 8));
        p.drawRect(QRectF(20, 11, 3, 22));
        p.drawPolygon(QPolygonF({{20, 11}, {34, 15}, {34, 21}, {23, 17}}));
        icon.addPixmap(pixmap);
    }
    return icon;
}
