#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QDialog;

// The size a window of `wanted` client size may take inside `available` with
// a frame of `frame` around it. A fixed-size one that must shrink makes room
// for the scroll bars of `scrollBar` pixels it then shows.
QSize fittedSize(QSize wanted, const QRect& available, const QMargins& frame, int scrollBar);

// Keeps the dialog inside its screen's available area whenever it is shown.
// A dialog of the design's fixed size that cannot fit there shows its
// controls, at their places, in a scrolled area of the size that fits; a
// resizable one opens at the size that fits. Once the window manager's frame
// is known, a dialog that reaches past the area is moved or shrunk into it.
void fitToScreen(QDialog& dialog);
