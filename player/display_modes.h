#pragma once

#include <QPoint>
#include <optional>

// Normal and mini mode of the main window, and Stay On Top. Neither is stored:
// every start is in normal mode, not on top.
class DisplayModes {
public:
    struct Switch {
        bool mini;                       // the mode switched to
        std::optional<QPoint> moveTo;    // where the window goes, if it moves
    };

    bool mini() const { return miniMode; }
    bool stayOnTop() const { return onTop; }

    // Into mini mode the window moves to the top of the screen, near its right
    // edge, and goes on top; back to normal it stays where it is, on top or not.
    Switch switchMode(int screenWidth);
    void toggleStayOnTop() { onTop = !onTop; }

private:
    bool miniMode = false;
    bool onTop = false;
};

// The title line scrolling one pixel a tick and entering again from the right.
class TitleScroll {
public:
    // The label's next left edge.
    static int next(int left, int labelWidth, int panelWidth);
};
