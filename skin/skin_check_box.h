#pragma once

#include "check_box_state.h"
#include "skin_skin_graphic_control.h"

// A check box drawn from a strip of six frames (unchecked, checked, grayed,
// then the same three disabled), with an optional caption beside the box.
class TSkinCheckBox : public TSkinSkinGraphicControl {
    Q_OBJECT
public:
    explicit TSkinCheckBox(QWidget* surface);

    TSkinCheckBoxState State() const { return checkState; }
    void setState(TSkinCheckBoxState value);
    bool Checked() const { return checkState == vcChecked; }
    void setChecked(bool value) { setState(value ? vcChecked : vcUnchecked); }
    bool AllowGrayed() const { return allowGrayed; }
    void setAllowGrayed(bool value) { allowGrayed = value; }
    int Spacing() const { return spacing; }
    void setSpacing(int value);
    const QString& Caption() const { return caption; }
    void setCaption(const QString& value);

    int FrameIndex() const { return checkBoxFrameIndex(checkState, isEnabled()); }
    // The box's place on the control, as last painted.
    QRect BoxRect() const { return boxRect; }
    bool HitTest(QPoint pos) const;

    void UpdateGraphic(bool resetClip) override;
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void PaintFace() override;
    void ClipRectChanged() override { AdjustBounds(); }
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space or Enter on a box that takes the focus acts as a click.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize frameSize() const;
    void RenderFrame();

    TSkinCheckBoxState checkState = vcUnchecked;
    bool allowGrayed = false;
    int spacing = 5;
    QString caption;
    bool pressed = false;
    QImage frameBitmap;
    QRect boxRect;
};
