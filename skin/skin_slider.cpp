#include "skin_slider.h"

#include <QMouseEvent>

TSkinSlider::TSkinSlider(QWidget* surface) : TSkinSkinGraphicControl(surface)
{
    TSkinSkinGraphicControl::SetBounds(0, 0, 150, 20);
    PlaceThumb();
}

SliderGeometry TSkinSlider::Geometry() const
{
    return SliderGeometry{size(), ClipRect().Rect().size(), direction};
}

void TSkinSlider::setPosition(int value)
{
    value = qBound(minValue, value, maxValue);
    if (value == position)
        return;
    position = value;
    // A playing clip moves the seek bar's position far more often than its
    // thumb moves a pixel: only a moved thumb is drawn, and only where it was and is.
    const QRect before = thumb;
    PlaceThumb();
    if (thumb != before)
        Redraw(before.united(thumb));
    emit changed();
}

void TSkinSlider::setMinValue(int value)
{
    if (value == minValue || value >= maxValue)
        return;
    minValue = value;
    if (position < value) {
        setPosition(value);
        return;
    }
    PlaceThumb();
    Redraw();
}

void TSkinSlider::setMaxValue(int value)
{
    if (value == maxValue || value <= minValue)
        return;
    maxValue = value;
    if (position > value) {
        setPosition(value);
        return;
    }
    PlaceThumb();
    Redraw();
}

void TSkinSlider::setDirection(TSkinSliderDirection value)
{
    if (value == direction)
        return;
    direction = value;
    PlaceThumb();
    Redraw();
}

void TSkinSlider::UpdateGraphic(bool resetClip)
{
    TSkinSkinGraphicControl::UpdateGraphic(resetClip);
    PlaceThumb();
}

void TSkinSlider::SetBounds(int left, int top, int width, int height)
{
    TSkinSkinGraphicControl::SetBounds(left, top, width, height);
    PlaceThumb();
    Redraw();
}

void TSkinSlider::PlaceThumb()
{
    // The thumb's size and cross position follow the strip and the control;
    // its place along the track follows Position.
    thumb = Geometry().thumbRect(position, minValue, maxValue);
}

void TSkinSlider::ClipRectChanged()
{
    PlaceThumb();
    Redraw();
}

void TSkinSlider::MoveThumbTo(int pixel)
{
    const SliderGeometry geometry = Geometry();
    setPosition(geometry.pixelToPosition(geometry.clampPixel(pixel), minValue, maxValue));
}

void TSkinSlider::PaintFace()
{
    PlaceThumb();
    if (!Graphic())
        return;
    const int frame = isEnabled() ? 0 : 1;
    const QRect source(frame * thumb.width() + ClipRect().Left(), ClipRect().Top(), thumb.width(),
                       ClipRect().Height());
    MaskedCopy(picture(), source, thumb.topLeft());
}

void TSkinSlider::mousePressEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    if (thumb.contains(pos)) {
        dragging = true;
        grabOffset = along(pos) - along(thumb.topLeft());
        return;
    }
    const int half = direction == sdHorz ? thumb.width() / 2 : thumb.height() / 2;
    MoveThumbTo(along(pos) - half);
}

void TSkinSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging)
        MoveThumbTo(along(event->position().toPoint()) - grabOffset);
    TSkinSkinGraphicControl::mouseMoveEvent(event);
}

void TSkinSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging) {
        dragging = false;
        Redraw();
    }
    TSkinSkinGraphicControl::mouseReleaseEvent(event);
}
