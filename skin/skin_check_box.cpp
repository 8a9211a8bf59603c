#include "skin_check_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TSkinCheckBox::TSkinCheckBox(QWidget* surface) : TSkinSkinGraphicControl(surface)
{
    TSkinSkinGraphicControl::SetBounds(0, 0, 100, 21);
}

void TSkinCheckBox::setState(TSkinCheckBoxState value)
{
    if (value == checkState)
        return;
    checkState = value;
    Redraw();
}

void TSkinCheckBox::setSpacing(int value)
{
    if (value == spacing)
        return;
    spacing = value;
    AdjustBounds();
}

void TSkinCheckBox::setCaption(const QString& value)
{
    if (value == caption)
        return;
    caption = value;
    AdjustBounds();
    Redraw();
}

void TSkinCheckBox::UpdateGraphic(bool resetClip)
{
    TSkinSkinGraphicControl::UpdateGraphic(resetClip);
    AdjustBounds();
}

QSize TSkinCheckBox::frameSize() const
{
    return QSize(ClipRect().Width() / 6, ClipRect().Height());
}

void TSkinCheckBox::SetBounds(int left, int top, int width, int height)
{
    if (Graphic() && !isLoading()) {
        height = ClipRect().Height();
        width = ClipRect().Width() / 6;
        if (!caption.trimmed().isEmpty()) {
            const QFontMetrics metrics(font());
            height = qMax(height, metrics.height() + 4);
            width += spacing + metrics.horizontalAdvance(caption) + 4;
        }
    }
    TSkinSkinGraphicControl::SetBounds(left, top, width, height);
    RenderFrame();
}

void TSkinCheckBox::RenderFrame()
{
    if (!Graphic()) {
        boxRect = QRect();
        return;
    }
    const QSize size = frameSize();
    if (frameBitmap.size() != size)
        frameBitmap = QImage(size, QImage::Format_RGB32);
    const QRect source(FrameIndex() * size.width() + ClipRect().Left(), ClipRect().Top(), size.width(),
                       size.height());
    QPainter painter(&frameBitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture(), source);
    boxRect = QRect(QPoint(0, (height() - size.height()) / 2), size);
}

void TSkinCheckBox::PaintFace()
{
    RenderFrame();
    int boxWidth = 0;
    if (Graphic() && !frameBitmap.isNull()) {
        MaskedCopy(frameBitmap, frameBitmap.rect(), boxRect.topLeft());
        boxWidth = boxRect.width();
    }
    if (caption.isEmpty())
        return;
    QPainter painter(&FaceImage());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(boxWidth + spacing, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

bool TSkinCheckBox::HitTest(QPoint pos) const
{
    if (!boxRect.contains(pos))
        return false;
    if (MaskColor() == clNone)
        return true;
    const QPoint inFrame = pos - boxRect.topLeft();
    if (!frameBitmap.valid(inFrame))
        return false;
    return (frameBitmap.pixel(inFrame) & 0xffffffu) != (skinColorToRgb(MaskColor()) & 0xffffffu);
}

void TSkinCheckBox::changeEvent(QEvent* event)
{
    TSkinSkinGraphicControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Redraw();
}

void TSkinCheckBox::mousePressEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled())
        pressed = HitTest(event->position().toPoint());
}

void TSkinCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    TSkinSkinGraphicControl::mouseReleaseEvent(event);
    if (!pressed)
        return;
    pressed = false;
    if (!HitTest(event->position().toPoint()))
        return;
    setState(toggledCheckBoxState(checkState, allowGrayed));
    emit clicked();
}

void TSkinCheckBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (!isEnabled() || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)) {
        TSkinSkinGraphicControl::keyPressEvent(event);
        return;
    }
    setState(toggledCheckBoxState(checkState, allowGrayed));
    emit clicked();
}
