#include "glyph_icon.h"

#include "drawn_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The one palette: the greens of the skinned face, and a few signal colours.
const QColor ink(30, 90, 40);
const QColor green(40, 140, 60);
const QColor lightGreen(109, 216, 106);
const QColor folderYellow(230, 190, 80);
const QColor blue(60, 110, 200);
const QColor red(190, 50, 50);

bool isTool(Glyph glyph)
{
    return glyph == Glyph::Load || glyph == Glyph::Add || glyph == Glyph::Delete || glyph == Glyph::Clear
        || glyph == Glyph::Save;
}

void drawGlyph(QPainter& p, Glyph glyph)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(isTool(glyph) ? lightGreen : green);
    auto triangle = [&](QPointF a, QPointF b, QPointF c) { p.drawPolygon(QPolygonF({a, b, c})); };
    auto cross = [&](QRectF box, qreal width) {
        p.setPen(QPen(red, width));
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
    };
    switch (glyph) {
    case Glyph::Open:
        p.setBrush(folderYellow);
        p.drawRect(QRectF(2, 5, 12, 8));
        p.drawRect(QRectF(2, 3, 5, 2));
        break;
    case Glyph::Control:
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.setBrush(Qt::white);
        triangle({6.5, 5}, {6.5, 11}, {11, 8});
        break;
    case Glyph::Play:
        triangle({4, 2.5}, {4, 13.5}, {13, 8});
        break;
    case Glyph::Stop:
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
        break;
    case Glyph::Previous:
        p.drawRect(QRectF(2.5, 3, 2, 10));
        triangle({13, 3}, {13, 13}, {5, 8});
        break;
    case Glyph::Next:
        p.drawRect(QRectF(11.5, 3, 2, 10));
        triangle({3, 3}, {3, 13}, {11, 8});
        break;
    case Glyph::Louder:
    case Glyph::Softer:
        p.drawPolygon(QPolygonF({{2, 6}, {5, 6}, {9, 2.5}, {9, 13.5}, {5, 10}, {2, 10}}));
        p.setPen(QPen(ink, 1.6));
        p.drawLine(QPointF(11, 8), QPointF(15, 8));
        if (glyph == Glyph::Louder)
            p.drawLine(QPointF(13, 6), QPointF(13, 10));
        break;
    case Glyph::List:
        for (int y : {3, 7, 11})
            p.drawRect(QRectF(3, y, 10, 2));
        break;
    case Glyph::About:
        p.setBrush(blue);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.setPen(QPen(Qt::white, 1.8));
        p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
        p.drawPoint(QPointF(8, 4.8));
        break;
    case Glyph::Minimize:
        p.drawRect(QRectF(3, 11, 10, 2));
        break;
    case Glyph::Exit:
        cross(QRectF(QPointF(4, 4), QPointF(12, 12)), 2.2);
        break;
    case Glyph::Load:
        p.setBrush(folderYellow);
        p.drawRect(QRectF(1.5, 3.5, 13, 8));
        p.drawRect(QRectF(1.5, 1.5, 5, 2));
        break;
    case Glyph::Add:
        p.drawRect(QRectF(6.5, 1.5, 3, 9));
        p.drawRect(QRectF(3.5, 4.5, 9, 3));
        break;
    case Glyph::Delete:
        p.drawRect(QRectF(3.5, 4.5, 9, 3));
        break;
    case Glyph::Clear:
        cross(QRectF(QPointF(4, 2), QPointF(12, 10)), 2);
        break;
    case Glyph::Save:
        p.setBrush(blue);
        p.drawRect(QRectF(2.5, 1.5, 11, 10));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 1.5, 6, 3.5));
        break;
    case Glyph::Speaker: {
        p.setBrush(lightGreen);
        QPainterPath cone;
        cone.addPolygon(QPolygonF({{2, 6}, {6, 6}, {10, 2}, {10, 14}, {6, 10}, {2, 10}}));
        cone.closeSubpath();
        p.drawPath(cone);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9, 4, 5, 8), -60 * 16, 120 * 16);
        break;
    }
    case Glyph::Folder:
        p.setBrush(folderYellow);
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case Glyph::NewList:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 9, 13));
        p.setBrush(lightGreen);
        p.drawRect(QRectF(9.5, 7.5, 2, 7));
        p.drawRect(QRectF(7, 10, 7, 2));
        break;
    case Glyph::Tick:
        p.setPen(QPen(green, 2.2));
        p.drawPolyline(QPolygonF({{3, 8.5}, {6.5, 12}, {13, 4}}));
        break;
    }
}

}

QIcon glyphIcon(Glyph glyph)
{
    return drawnIcon([glyph](QPainter& p) { drawGlyph(p, glyph); }, isTool(glyph) ? QSizeF(16, 12) : QSizeF(16, 16));
}
