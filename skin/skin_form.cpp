#include "skin_form.h"

#include "app_error.h"
#include "mask_scan.h"
#include "skin_change_link.h"
#include "skin_engine.h"
#include "masked_copy.h"
#include "skin_skin_graphic_control.h"
#include "wait_cursor.h"
#include "window_system.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

TSkinForm::TSkinForm(QWidget* form) : TSkinForm(form, onNativeWayland() ? ShapeKind::SeeThrough : ShapeKind::WindowShape) {}

TSkinForm::TSkinForm(QWidget* form, ShapeKind kind)
    : translucent(kind == ShapeKind::SeeThrough), changeLink(std::make_unique<TSkinChangeLink>())
{
    changeLink->setOnChanged([this](TSkinSharedComponent*) { UpdateSkin(); });
    changeLink->setOnRemoved([this] { setEngine(nullptr); });
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetBounds(0, 0, 300, 200);
    if (form)
        setParentForm(form);
}

TSkinForm::~TSkinForm() = default;

void TSkinForm::setParentForm(QWidget* form)
{
    if (form && !form->isWindow())
        throw AppError(QStringLiteral("TSkinSkin needs to be placed on a form."));
    if (parentForm && regionApplied && parentForm != form) {
        parentForm->clearMask();
        regionApplied = false;
    }
    if (parentForm)
        parentForm->removeEventFilter(this);
    setParent(form);
    parentForm = form;
    if (!form)
        return;
    form->installEventFilter(this);
    if (!form->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        const bool wasVisible = form->isVisible();
        form->setWindowFlag(Qt::FramelessWindowHint);
        if (wasVisible)
            form->show();
    }
    // A Wayland mask only sets where input lands: the shape is the picture's
    // own transparency, which needs an alpha channel from the native window on.
    if (translucent)
        form->setAttribute(Qt::WA_TranslucentBackground);
    move(0, 0);
    show();
}

void TSkinForm::setGraphicName(const QString& value)
{
    if (value == graphicName)
        return;
    graphicName = value;
    UpdateSkin();
}

void TSkinForm::setMaskColor(TColor value)
{
    if (value == maskColor)
        return;
    maskColor = value;
    UpdateSkin();
}

void TSkinForm::setEngine(TSkinEngine* value)
{
    if (changeLink->Sender())
        changeLink->Sender()->UnRegisterChanges(changeLink.get());
    engine = value;
    if (engine)
        engine->RegisterChanges(changeLink.get());
    UpdateSkin();
}

TSkinGraphic* TSkinForm::FindGraphic(const QString& name) const
{
    if (!engine)
        return nullptr;
    const int index = engine->Graphics().IndexOf(name);
    return index < 0 ? nullptr : engine->Graphics().Items(index);
}

void TSkinForm::endLoading()
{
    if (loading > 0 && --loading == 0)
        UpdateSkin();
}

void TSkinForm::UpdateSkin()
{
    if (isLoading())
        return;
    ++version;
    UpdateGraphic();
    for (QObject* child : children()) {
        if (auto* control = qobject_cast<TSkinSkinGraphicControl*>(child))
            control->UpdateGraphic(false);
    }
    UpdateSize();
}

void TSkinForm::UpdateGraphic()
{
    graphic = FindGraphic(graphicName);
    shape.SetSize(0);
    if (graphic && maskColor != clNone)
        BuildMaskRegion(pos());
    translucentFace = translucent && graphic ? withMaskTransparent(graphic->Bitmap(), maskColor) : QImage();
    ApplyRegion();
}

void TSkinForm::BuildMaskRegion(QPoint offset)
{
    WaitCursor hourglass;
    shape.SetRects(scanMaskRects(graphic->Bitmap(), maskColor, offset));
}

void TSkinForm::ApplyRegion()
{
    if (!parentForm)
        return;
    if (regionApplied) {
        parentForm->clearMask();
        regionApplied = false;
    }
    if (shape.Size() > 0) {
        parentForm->setMask(shape.CreateRegion());
        regionApplied = true;
    }
}

void TSkinForm::UpdateSize()
{
    const QRect before = rect();
    SetBounds(x(), y(), width(), height());
    if (parentForm)
        parentForm->resize(size());
    if (rect() == before)
        repaint();
}

void TSkinForm::SetBounds(int, int, int width, int height)
{
    if (graphic && !graphic->Bitmap().isNull())
        setGeometry(0, 0, graphic->Bitmap().width(), graphic->Bitmap().height());
    else
        setGeometry(0, 0, width, height);
}

void TSkinForm::paintSurface(QPainter& painter) const
{
    if (graphic) {
        painter.drawImage(0, 0, graphic->Bitmap());
        return;
    }
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QImage TSkinForm::faceUnder(const QRect& area) const
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    paintSurface(painter);
    return image;
}

void TSkinForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (translucentFace.isNull()) {
        paintSurface(painter);
        return;
    }
    // Copied, not blended: the mask colour's pixels stay see-through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, translucentFace);
}

void TSkinForm::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    clickArmed = true;
    if (formDrag)
        drag.press(window(), event->globalPosition().toPoint(), mapTo(window(), event->position().toPoint()));
}

void TSkinForm::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->modifiers(), event->position().toPoint());
    if (drag.move(event->globalPosition().toPoint(), event->buttons().testFlag(Qt::LeftButton))) {
        clickArmed = false;
        emit formDragStarted();
    }
}

void TSkinForm::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    drag.release();
    const bool click = clickArmed && rect().contains(event->position().toPoint());
    clickArmed = false;
    if (click)
        emit clicked();
}

void TSkinForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

bool TSkinForm::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's Wayland plugin sets the input region anew when it shows a surface,
    // from the mask unscaled; set once the window is up, it is scaled right
    // (QT_SCALE_FACTOR).
    if (translucent && watched == parentForm && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, [this] { ApplyRegion(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void TSkinForm::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popupMenu)
        return;
    popupMenu->popup(event->globalPos());
    event->accept();
}
