#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

// A colour as the skin files keep it: red + 256 * green + 65536 * blue.
using TColor = std::uint32_t;

// "No colour": no pixel is transparent, no mask is built.
inline constexpr TColor clNone = 0x1FFFFFFF;

inline constexpr TColor skinColor(int red, int green, int blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// The pixel value (0xffRRGGBB) that a TColor stands for in a Format_RGB32 image.
inline constexpr QRgb skinColorToRgb(TColor color)
{
    return 0xff000000u | ((color & 0xffu) << 16) | (color & 0xff00u) | ((color >> 16) & 0xffu);
}

inline constexpr TColor rgbToSkinColor(QRgb rgb)
{
    return skinColor(int((rgb >> 16) & 0xffu), int((rgb >> 8) & 0xffu), int(rgb & 0xffu));
}
