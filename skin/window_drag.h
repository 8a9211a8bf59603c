#pragma once

#include <QPoint>

class QWidget;

// Moving a borderless window by dragging its face. The system move starts
// with the first movement of the held left button rather than at the press,
// so a click or a double-click on the face still reaches the program.
class WindowDrag {
public:
    void press(QPoint globalPos);
    // True once, when the held button has moved far enough to start a move.
    bool move(QPoint globalPos, bool leftHeld);
    void release() { armed = false; }

private:
    bool armed = false;
    QPoint origin;
};

// Hands the window of widget to the window manager's interactive move.
// False when the window has no native handle yet.
bool startWindowMove(QWidget* widget);
