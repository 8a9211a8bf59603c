#pragma once

#include <QPoint>
#include <QPointer>

class QWidget;

// Moving a borderless window by dragging its face. The window is moved by
// the program itself, by the pointer's whole travel since the press, so it
// stays under the same point of the face with or without a window manager.
// The move starts only past a small threshold, so a click or a double-click
// on the face still reaches the program.
class WindowDrag {
public:
    // A left press on the face of a top-level window, at posInWindow in
    // the window's own coordinates.
    void press(QWidget* window, QPoint globalPos, QPoint posInWindow);
    // Follows the pointer while the left button is held. True once, when
    // the travel first passes the threshold and the window starts to move.
    bool move(QPoint globalPos, bool leftHeld);
    void release();

private:
    QPointer<QWidget> window;
    bool armed = false;
    bool started = false;
    QPoint pressPos;
    QPoint windowStart;
};
