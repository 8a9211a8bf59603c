#pragma once

#include "skin_skin_graphic_control.h"
#include "window_drag.h"

// A text drawn character by character from a strip of glyph cells; the
// cells hold the characters of Layout in order.
class TSkinImageText : public TSkinSkinGraphicControl {
    Q_OBJECT
public:
    explicit TSkinImageText(QWidget* surface);

    const QString& Layout() const { return layout; }
    void setLayout(const QString& value);
    int Spacing() const { return spacing; }
    void setSpacing(int value);
    bool FormDrag() const { return formDrag; }
    void setFormDrag(bool value) { formDrag = value; }
    const QString& Text() const { return text; }
    void setText(const QString& value);

signals:
    // Dragging the text is moving the window it sits on.
    void formDragStarted();

protected:
    void PaintFace() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The cells that differ between two texts, as the control shows them.
    QRect changedCells(const QString& from, const QString& to) const;

    QString layout;
    int spacing = 2;
    bool formDrag = true;
    QString text;
    WindowDrag drag;
};
