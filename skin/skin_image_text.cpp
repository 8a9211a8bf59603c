#include "skin_image_text.h"

#include "image_text_cells.h"

#include <QMouseEvent>

TSkinImageText::TSkinImageText(QWidget* surface) : TSkinSkinGraphicControl(surface)
{
    TSkinSkinGraphicControl::SetBounds(0, 0, 80, 25);
}

void TSkinImageText::setLayout(const QString& value)
{
    if (value == layout)
        return;
    layout = value;
    Redraw();
}

void TSkinImageText::setSpacing(int value)
{
    if (value == spacing)
        return;
    spacing = value;
    Redraw();
}

void TSkinImageText::setText(const QString& value)
{
    if (value == text)
        return;
    text = value;
    Redraw();
}

void TSkinImageText::PaintFace()
{
    if (!Graphic())
        return;
    const QRect clip = ClipRect().Rect();
    const int y = (height() - clip.height()) / 2;
    const int cellWidth = imageTextCellWidth(clip.width(), layout);
    const QImage strip = picture();
    for (const ImageTextCell& cell : layoutImageText(text, layout, clip.width(), spacing)) {
        if (cell.cell < 0)
            continue;
        const QRect source(clip.left() + cell.cell * cellWidth, clip.top(), cellWidth, clip.height());
        MaskedCopy(strip, source, QPoint(cell.x, y));
    }
}

void TSkinImageText::mousePressEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && formDrag)
        drag.press(window(), event->globalPosition().toPoint(), mapTo(window(), event->position().toPoint()));
}

void TSkinImageText::mouseMoveEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mouseMoveEvent(event);
    if (drag.move(event->globalPosition().toPoint(), event->buttons().testFlag(Qt::LeftButton)))
        emit formDragStarted();
}

void TSkinImageText::mouseReleaseEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mouseReleaseEvent(event);
    drag.release();
}
