#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QDialog;

// Where a window goes whose place is fixed: that place, unless the window
// would then leave the screen's available area; then moved just far enough
// to lie inside it. A window larger than the area keeps its top-left corner
// inside, so that its caption and first controls can be reached.
QPoint keptInside(const QRect& window, const QRect& available);

// The size a window of `wanted` client size may take inside `available` with
// a frame of `frame` around it. A fixed-size one that must shrink makes room
// for the scroll bars of `scrollBar` pixels it then shows.
QSize fittedSize(QSize wanted, const QRect& available, const QMargins& frame, int scrollBar);

// Keeps the dialog inside its screen's available area whenever it is shown.
// A dialog of the design's fixed size that cannot fit there shows its
// controls, at their places, in a scrolled area of the size that fits; a
// resizable one opens at the size that fits. Once the window manager's frame
// is known, just after showing, a dialog that reaches past the area is moved
// or shrunk into it; where the user moves it later is left to them.
void fitToScreen(QDialog& dialog);
