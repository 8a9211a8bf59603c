#pragma once

#include <QImage>
#include <QString>

// Six-frame check-box strips: unchecked, checked, grayed, then the same
// three disabled.

enum class LampGlyph { Repeat, Shuffle, Clock };
// Small lamps on the face's dark plate; lit green when checked.
QImage lampStrip(QSize frame, LampGlyph glyph);

// The mute box: a speaker on a rounded key, on the light mask colour.
QImage muteStrip(QSize frame);

// A tab of the playlist window, labelled.
QImage tabStrip(QSize frame, const QString& label);
