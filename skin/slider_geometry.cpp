#include "slider_geometry.h"

#include <algorithm>
#include <cmath>

int roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return int(floor) + 1;
    if (fraction < 0.5)
        return int(floor);
    return std::fmod(floor, 2.0) == 0.0 ? int(floor) : int(floor) + 1;
}

int SliderGeometry::trackLength() const
{
    return direction == sdHorz ? client.width() - thumbWidth() : client.height() - thumbHeight();
}

int SliderGeometry::positionToPixel(int position, int minValue, int maxValue) const
{
    const double span = double(maxValue) - double(minValue);
    const int d = span == 0.0 ? 0 : roundHalfEven(trackLength() * ((double(position) - minValue) / span));
    if (direction == sdHorz)
        return trackStart() + d;
    return client.height() - (trackStart() + d) - thumbHeight();
}

int SliderGeometry::pixelToPosition(int pixel, int minValue, int maxValue) const
{
    const int length = trackLength();
    if (length <= 0)
        return minValue;
    const int q = direction == sdVert ? client.height() - pixel - thumbHeight() : pixel;
    const int v = std::max(roundHalfEven(double(q - trackStart()) * (double(maxValue) - minValue) / length), 0);
    return int(std::min<long long>(static_cast<long long>(v) + minValue, maxValue));
}

int SliderGeometry::clampPixel(int pixel) const
{
    return std::min(std::max(pixel, trackStart()), trackStart() + trackLength());
}

int SliderGeometry::crossOffset() const
{
    return direction == sdHorz ? (client.height() - thumbHeight()) / 2 : (client.width() - thumbWidth()) / 2;
}

QRect SliderGeometry::thumbRect(int position, int minValue, int maxValue) const
{
    const int along = positionToPixel(position, minValue, maxValue);
    const int across = crossOffset();
    if (direction == sdHorz)
        return QRect(along, across, thumbWidth(), thumbHeight());
    return QRect(across, along, thumbWidth(), thumbHeight());
}
