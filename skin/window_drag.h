#pragma once

#include <QPoint>
#include <memory>

class QWidget;

// What a drag moves: a top-level widget in the program, a stand-in in tests.
class DraggedWindow {
public:
    virtual ~DraggedWindow() = default;
    virtual bool exists() const = 0;
    virtual void moveTo(QPoint topLeft) = 0;
    // Hands the move to the compositor; false when it takes none.
    virtual bool startSystemMove() = 0;
};

// Moving a borderless window by dragging its face. On X the window is moved
// by the program itself, by the pointer's whole travel since the press, so it
// stays under the same point of the face with or without a window manager. On
// native Wayland a client cannot place itself and the pointer's place on the
// desktop is unknown, so the move is handed to the compositor.
// The move starts only past a small threshold, so a click or a double-click
// on the face still reaches the program.
class WindowDrag {
public:
    explicit WindowDrag(bool systemMove);
    WindowDrag();   // the system move on native Wayland
    ~WindowDrag();

    // A left press on the face of a top-level window, at posInWindow in
    // the window's own coordinates.
    void press(QWidget* window, QPoint globalPos, QPoint posInWindow);
    void press(std::unique_ptr<DraggedWindow> window, QPoint globalPos, QPoint posInWindow);
    // Follows the pointer while the left button is held. True once, when
    // the travel first passes the threshold and the window starts to move.
    bool move(QPoint globalPos, bool leftHeld);
    void release();

private:
    bool systemMove;
    std::unique_ptr<DraggedWindow> window;
    bool armed = false;
    bool started = false;
    QPoint pressPos;
    QPoint windowStart;
};
