#pragma once

#include <QColor>

// The skin's colours: a dark graphite face, a green LCD.
namespace palette {

inline const QColor faceMask(0, 102, 0);         // outside a window's shape
inline const QColor buttonMask(240, 240, 240);   // around the round buttons
inline const QColor faceTop(54, 58, 68);
inline const QColor faceBottom(30, 32, 39);
inline const QColor rimDark(8, 9, 11);
inline const QColor rimLight(104, 110, 126);
inline const QColor plate(24, 26, 31);           // recessed plates under controls
inline const QColor edgeDark(10, 11, 13);
inline const QColor edgeLight(78, 83, 95);
inline const QColor lcdBack(5, 15, 9);
inline const QColor lcdOn(124, 238, 134);
inline const QColor lcdOff(15, 33, 20);
inline const QColor accent(102, 204, 102);
inline const QColor label(136, 142, 156);
inline const QColor glyph(222, 226, 234);
inline const QColor warn(232, 86, 74);

} // namespace palette
