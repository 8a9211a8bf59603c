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
    const QRect changed = changedCells(text, value);
    text = value;
    // The clock changes a digit or two a second: only those are drawn.
    Redraw(changed);
}

QRect TSkinImageText::changedCells(const QString& from, const QString& to) const
{
    if (!Graphic())
        return rect();
    const QRect clip = ClipRect().Rect();
    const QVector<ImageTextCell> before = layoutImageText(from, layout, clip.width(), spacing);
    const QVector<ImageTextCell> after = layoutImageText(to, layout, clip.width(), spacing);
    if (before.size() != after.size())
        return rect();
    const int cellWidth = imageTextCellWidth(clip.width(), layout);
    const int y = (height() - clip.height()) / 2;
    QRect changed;
    for (int i = 0; i < before.size(); ++i) {
        if (before[i].cell == after[i].cell && before[i].x == after[i].x)
            continue;
        changed |= QRect(before[i].x, y, cellWidth, clip.height());
        changed |= QRect(after[i].x, y, cellWidth, clip.height());
    }
    return changed;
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
