#pragma once

#include <QImage>
#include <QString>

// Five-frame button strips: up, pressed, disabled, disabled and down, hot.

enum class TransportGlyph { Previous, Play, Pause, Stop, Next };
// Round buttons on the light mask colour; tint colours the pressed glyph.
QImage transportStrip(QSize frame, TransportGlyph glyph, QColor tint);

enum class KeyGlyph { Close, Minimize, SwitchMode, List, Info, Open, Config, Help };
// Small square keys that cover their whole frame.
QImage keyStrip(QSize frame, KeyGlyph glyph);
