#pragma once

#include "skin_skin_graphic_control.h"
#include "slider_geometry.h"

// A thumb drawn over the surface's track; maps pixels to integer values.
class TSkinSlider : public TSkinSkinGraphicControl {
    Q_OBJECT
public:
    explicit TSkinSlider(QWidget* surface);

    int Position() const { return position; }
    // Clamped to [MinValue, MaxValue]; a real change redraws and emits changed().
    void setPosition(int value);
    int MinValue() const { return minValue; }
    void setMinValue(int value);
    int MaxValue() const { return maxValue; }
    void setMaxValue(int value);
    TSkinSliderDirection Direction() const { return direction; }
    void setDirection(TSkinSliderDirection value);

    QRect ThumbRect() const { return thumb; }
    bool Dragging() const { return dragging; }
    SliderGeometry Geometry() const;

    void UpdateGraphic(bool resetClip) override;
    void SetBounds(int left, int top, int width, int height) override;

signals:
    void changed();

protected:
    void PaintFace() override;
    void ClipRectChanged() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PlaceThumb();
    void MoveThumbTo(int pixel);
    int along(QPoint pos) const { return direction == sdHorz ? pos.x() : pos.y(); }

    int position = 0;
    int minValue = 0;
    int maxValue = 100;
    TSkinSliderDirection direction = sdHorz;
    QRect thumb;
    bool dragging = false;
    int grabOffset = 0;
};
