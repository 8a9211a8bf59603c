#pragma once

#include <QRect>

enum TSkinSliderDirection { sdHorz, sdVert };

// Nearest integer, halves to the even neighbour (24.5 -> 24, 25.5 -> 26).
int roundHalfEven(double value);

// Where a slider's thumb lies for a value and which value a thumb place
// means. Pixels are along the track: left for sdHorz, top for sdVert.
struct SliderGeometry {
    QSize client;     // the control's size
    QSize clip;       // the thumb strip's clip rectangle size (two frames)
    TSkinSliderDirection direction = sdHorz;

    int thumbWidth() const { return clip.width() / 2; }
    int thumbHeight() const { return clip.height(); }
    int trackStart() const { return 0; }
    int trackLength() const;

    // The thumb's left (sdHorz) or top (sdVert) for a position; sdVert puts
    // the minimum at the bottom.
    int positionToPixel(int position, int minValue, int maxValue) const;
    // The value for a thumb left or top; a track of no length gives minValue.
    int pixelToPosition(int pixel, int minValue, int maxValue) const;
    // q held within the track.
    int clampPixel(int pixel) const;
    // The thumb's top (sdHorz) or left (sdVert), centred across the track.
    int crossOffset() const;
    // The thumb rectangle for a position.
    QRect thumbRect(int position, int minValue, int maxValue) const;
};
