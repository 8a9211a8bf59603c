#pragma once

#include <QRect>
#include <memory>

class QImage;
class QWidget;

// Moves pixels of a top-level window on the X server itself, so a line that
// scrolls one pixel at a time costs a request instead of a repaint. Made only
// on X11 with a 24- or 32-bit window; elsewhere `create` gives nothing. It
// serves the window's present platform window, which some flag changes replace.
class X11Scroll {
public:
    static std::unique_ptr<X11Scroll> create(QWidget& window);
    ~X11Scroll();

    // Shifts `area` (window coordinates) by `dx` pixels; what moves out is lost.
    void shift(const QRect& area, int dx);
    // Puts an image of format RGB32 at `at` (window coordinates).
    void put(const QImage& image, QPoint at);
    void flush();

private:
    struct Handles;
    explicit X11Scroll(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles;
};
