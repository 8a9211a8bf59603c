#pragma once

#include "skin_clip_rect.h"
#include "skin_color.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "skin_form.h"
class TSkinGraphic;

// Base of the skinned controls: child widgets of a TSkinForm that draw
// frames of a picture strip over the surface's own picture.
class TSkinSkinGraphicControl : public QWidget {
    Q_OBJECT
public:
    // surface must be a TSkinForm (or nullptr).
    explicit TSkinSkinGraphicControl(QWidget* surface);
    ~TSkinSkinGraphicControl() override;

    // Anything but a TSkinForm: AppError, and the control keeps its parent.
    void setParentSurface(QWidget* surface);
    TSkinForm* Surface() const { return surface; }

    const QString& GraphicName() const { return graphicName; }
    void setGraphicName(const QString& value);
    TSkinClipRect& ClipRect() { return clipRect; }
    const TSkinClipRect& ClipRect() const { return clipRect; }
    void setClipRect(const QRect& rect) { clipRect.setRect(rect); }
    TColor MaskColor() const { return maskColor; }
    void setMaskColor(TColor value);
    TSkinGraphic* Graphic() const { return graphic; }

    // Re-resolves GraphicName; resetClip makes ClipRect the whole picture.
    virtual void UpdateGraphic(bool resetClip);
    // Re-applies the bounds, which may snap the size to the picture.
    virtual void AdjustBounds();
    virtual void SetBounds(int left, int top, int width, int height);
    // Repaints at once from the stored background; only `area` of the control
    // reaches the screen when given.
    void Redraw();
    void Redraw(const QRect& area);

    // What the control showed at its last paint.
    const QImage& Face() const { return face; }

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    bool isLoading() const;
    QImage picture() const;
    // Draws the control's frames onto the face, which holds the background.
    virtual void PaintFace() = 0;
    virtual void ClipRectChanged();
    // srcRect of the picture onto the face at destPos, honouring MaskColor.
    void MaskedCopy(const QImage& source, const QRect& srcRect, QPoint destPos);
    QImage& FaceImage() { return face; }

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CaptureBackground();
    quint64 surfaceVersion() const;

    QPointer<TSkinForm> surface;
    QString graphicName;
    TSkinClipRect clipRect;
    TColor maskColor = clNone;
    TSkinGraphic* graphic = nullptr;
    QImage face;
    QImage background;
    // Where the stored background was taken from.
    QRect backgroundPlace;
    quint64 backgroundVersion = 0;
    bool immediate = false;
};
