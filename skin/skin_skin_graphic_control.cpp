#include "skin_skin_graphic_control.h"

#include "app_error.h"
#include "masked_copy.h"
#include "skin_form.h"
#include "skin_graphic.h"

#include <QMouseEvent>
#include <QPainter>

TSkinSkinGraphicControl::TSkinSkinGraphicControl(QWidget* parent)
{
    setMouseTracking(true);
    clipRect.setOnChanged([this](TSkinPersistent*) { ClipRectChanged(); });
    if (parent)
        setParentSurface(parent);
}

TSkinSkinGraphicControl::~TSkinSkinGraphicControl()
{
    clipRect.setOnChanged({});
}

void TSkinSkinGraphicControl::setParentSurface(QWidget* parent)
{
    auto* form = qobject_cast<TSkinForm*>(parent);
    if (parent && !form)
        throw AppError(QStringLiteral("控件必须放置在 TSkinForm 组件上面."));
    setParent(form);
    surface = form;
    if (form)
        show();
}

bool TSkinSkinGraphicControl::isLoading() const
{
    return surface && surface->isLoading();
}

QImage TSkinSkinGraphicControl::picture() const
{
    return graphic ? graphic->Bitmap() : QImage();
}

void TSkinSkinGraphicControl::setGraphicName(const QString& value)
{
    if (value == graphicName)
        return;
    graphicName = value;
    UpdateGraphic(true);
}

void TSkinSkinGraphicControl::setMaskColor(TColor value)
{
    if (value == maskColor)
        return;
    maskColor = value;
    Redraw();
}

void TSkinSkinGraphicControl::UpdateGraphic(bool resetClip)
{
    if (isLoading())
        return;
    graphic = surface ? surface->FindGraphic(graphicName) : nullptr;
    if (graphic && resetClip)
        clipRect.setRect(QRect(QPoint(0, 0), graphic->Bitmap().size()));
}

void TSkinSkinGraphicControl::AdjustBounds()
{
    if (isLoading())
        return;
    const QRect before = rect();
    SetBounds(x(), y(), width(), height());
    if (rect() == before)
        update();
}

void TSkinSkinGraphicControl::SetBounds(int left, int top, int width, int height)
{
    if (face.size() != QSize(width, height))
        face = QImage(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32);
    setGeometry(left, top, width, height);
}

void TSkinSkinGraphicControl::ClipRectChanged()
{
    Redraw();
}

void TSkinSkinGraphicControl::Redraw() { Redraw(rect()); }

void TSkinSkinGraphicControl::Redraw(const QRect& area)
{
    if (isLoading() || area.isEmpty())
        return;
    immediate = true;
    repaint(area);
    immediate = false;
}

quint64 TSkinSkinGraphicControl::surfaceVersion() const
{
    return surface ? surface->faceVersion() : 0;
}

void TSkinSkinGraphicControl::CaptureBackground()
{
    // A state change repaints from the stored background without asking the
    // surface again, as long as the control stands where it was taken and
    // the surface shows the same picture; a normal paint takes it afresh.
    if (!immediate || backgroundPlace != geometry() || backgroundVersion != surfaceVersion()) {
        if (surface) {
            background = surface->faceUnder(geometry());
        } else {
            background = QImage(size(), QImage::Format_RGB32);
            background.fill(palette().color(QPalette::Window));
        }
        backgroundPlace = geometry();
        backgroundVersion = surfaceVersion();
    }
    face = background.copy();
}

void TSkinSkinGraphicControl::MaskedCopy(const QImage& source, const QRect& srcRect, QPoint destPos)
{
    maskedCopy(face, destPos, source, srcRect, maskColor);
}

void TSkinSkinGraphicControl::paintEvent(QPaintEvent*)
{
    CaptureBackground();
    PaintFace();
    QPainter painter(this);
    painter.drawImage(0, 0, face);
    // Only a control that takes the focus gets it: the keyboard's place.
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0x6d, 0xd8, 0x6a), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TSkinSkinGraphicControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Redraw();
}

void TSkinSkinGraphicControl::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TSkinSkinGraphicControl::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->modifiers(), event->position().toPoint());
}

void TSkinSkinGraphicControl::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TSkinSkinGraphicControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click is one more press of its own.
    mousePressEvent(event);
}
