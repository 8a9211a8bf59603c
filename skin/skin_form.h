#pragma once

#include "rgn_data.h"
#include "skin_color.h"
#include "window_drag.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include <QMenu>
class TSkinChangeLink;
class TSkinEngine;
class TSkinGraphic;

// Turns its top-level form into a window shaped and painted by one picture
// of the skin store. Skinned controls sit on it and resolve their own
// pictures through it.
class TSkinForm : public QWidget {
    Q_OBJECT
public:
    // How the shape shows: as the window system's shape of the window (X),
    // or as see-through pixels with the mask setting only where input lands
    // (native Wayland, where a mask does no more).
    enum class ShapeKind { WindowShape, SeeThrough };

    // form may be nullptr; otherwise it must be a top-level widget. Without
    // a kind, the running platform's.
    explicit TSkinForm(QWidget* form = nullptr);
    TSkinForm(QWidget* form, ShapeKind kind);
    ~TSkinForm() override;

    // Places the surface on a top-level widget and makes that borderless.
    // Anything else: AppError, and the surface keeps its parent.
    void setParentForm(QWidget* form);
    QWidget* ParentForm() const { return parentForm; }

    const QString& GraphicName() const { return graphicName; }
    void setGraphicName(const QString& value);
    TColor MaskColor() const { return maskColor; }
    void setMaskColor(TColor value);
    bool FormDrag() const { return formDrag; }
    void setFormDrag(bool value) { formDrag = value; }
    TSkinEngine* Engine() const { return engine; }
    void setEngine(TSkinEngine* value);

    TSkinGraphic* FindGraphic(const QString& name) const;
    // The picture resolved for GraphicName, or nullptr.
    TSkinGraphic* Graphic() const { return graphic; }
    const TRgnData& Shape() const { return shape; }

    // Bracket for setting up a window: setters store their values, and
    // endLoading refreshes once.
    void beginLoading() { ++loading; }
    void endLoading();
    bool isLoading() const { return loading > 0; }

    // The single refresh path: picture, shape, controls, size.
    void UpdateSkin();

    // The surface always lies at (0, 0) and, with a picture, has its size.
    void SetBounds(int left, int top, int width, int height);

    // A right press opens it.
    void setPopupMenu(QMenu* menu) { popupMenu = menu; }
    QMenu* PopupMenu() const { return popupMenu; }

    // What the surface paints under area (its own coordinates), for the
    // controls' backgrounds.
    QImage faceUnder(const QRect& area) const;
    // Changes whenever the surface may show another picture.
    quint64 faceVersion() const { return version; }

signals:
    void clicked();
    void doubleClicked();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // A left drag on the face has started to move the window.
    void formDragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateGraphic();
    void BuildMaskRegion(QPoint offset);
    void ApplyRegion();
    void UpdateSize();
    void paintSurface(QPainter& painter) const;

    QPointer<QWidget> parentForm;
    QString graphicName;
    TColor maskColor = clNone;
    bool formDrag = true;
    TSkinEngine* engine = nullptr;
    TSkinGraphic* graphic = nullptr;
    TRgnData shape;
    bool regionApplied = false;
    bool translucent = false;   // ShapeKind::SeeThrough
    QImage translucentFace;
    std::unique_ptr<TSkinChangeLink> changeLink;
    int loading = 0;
    quint64 version = 0;
    QPointer<QMenu> popupMenu;
    WindowDrag drag;
    bool clickArmed = false;
};
