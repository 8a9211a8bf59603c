#include "skin_button.h"

#include <QMouseEvent>
#include <QPainter>

TSkinButton::TSkinButton(QWidget* surface) : TSkinSkinGraphicControl(surface)
{
    TSkinSkinGraphicControl::SetBounds(0, 0, 100, 25);
}

void TSkinButton::setDown(bool value)
{
    if (value == state.down)
        return;
    state.down = value;
    Redraw();
}

void TSkinButton::UpdateGraphic(bool resetClip)
{
    TSkinSkinGraphicControl::UpdateGraphic(resetClip);
    AdjustBounds();
}

void TSkinButton::SetBounds(int left, int top, int width, int height)
{
    if (Graphic() && !isLoading()) {
        width = ClipRect().Width() / 5;
        height = ClipRect().Height();
    }
    TSkinSkinGraphicControl::SetBounds(left, top, width, height);
    RenderFrame();
}

void TSkinButton::RenderFrame()
{
    if (frameBitmap.size() != size())
        frameBitmap = QImage(size(), QImage::Format_RGB32);
    if (!Graphic()) {
        frameBitmap.fill(Qt::black);
        return;
    }
    const QImage strip = picture();
    const QRect source(FrameIndex() * width() + ClipRect().Left(), ClipRect().Top(), width(), height());
    QPainter painter(&frameBitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), strip, source);
}

void TSkinButton::PaintFace()
{
    RenderFrame();
    // Without a picture the button shows only the surface.
    if (Graphic())
        MaskedCopy(frameBitmap, frameBitmap.rect(), QPoint(0, 0));
}

bool TSkinButton::HitTest(QPoint pos) const
{
    if (!rect().contains(pos))
        return false;
    if (MaskColor() == clNone)
        return true;
    if (!frameBitmap.valid(pos))
        return false;
    return (frameBitmap.pixel(pos) & 0xffffffu) != (skinColorToRgb(MaskColor()) & 0xffffffu);
}

void TSkinButton::mousePressEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled() || !HitTest(event->position().toPoint()))
        return;
    state.press();
    Redraw();
}

void TSkinButton::mouseMoveEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    // While the button is held Qt sends no leave; leaving the control is
    // seen here instead.
    if (!rect().contains(pos)) {
        if (state.hot)
            pointerLeft();
        return;
    }
    if (state.move(HitTest(pos)))
        Redraw();
}

void TSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mouseReleaseEvent(event);
    const ButtonState::Release result = state.release();
    if (result.redraw)
        Redraw();
    if (result.click)
        emit clicked();
}

void TSkinButton::leaveEvent(QEvent* event)
{
    TSkinSkinGraphicControl::leaveEvent(event);
    pointerLeft();
}

void TSkinButton::pointerLeft()
{
    state.leave();
    Redraw();
}
