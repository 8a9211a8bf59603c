#pragma once

#include "button_state.h"
#include "skin_skin_graphic_control.h"

// A push or switch button drawn from a strip of five frames: up, pressed,
// disabled, disabled and down, hot.
class TSkinButton : public TSkinSkinGraphicControl {
    Q_OBJECT
public:
    explicit TSkinButton(QWidget* surface);

    TSkinButtonStyle Style() const { return state.style; }
    void setStyle(TSkinButtonStyle value) { state.style = value; }
    bool Down() const { return state.down; }
    void setDown(bool value);
    bool Hot() const { return state.hot; }
    bool Pressed() const { return state.pressed; }

    int FrameIndex() const { return state.frameIndex(isEnabled()); }
    // False on a pixel of MaskColor in the current frame.
    bool HitTest(QPoint pos) const;

    void UpdateGraphic(bool resetClip) override;
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void PaintFace() override;
    void ClipRectChanged() override { AdjustBounds(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The frame for the current state, into frameBitmap.
    void RenderFrame();
    void pointerLeft();

    ButtonState state;
    QImage frameBitmap;
};
