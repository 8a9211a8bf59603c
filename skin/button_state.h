#pragma once

enum TSkinButtonStyle { bsButton, bsSwitch };

// The three flags of a skinned button and how the pointer changes them.
// Each operation answers whether the button must be redrawn.
class ButtonState {
public:
    bool pressed = false;
    bool hot = false;
    bool down = false;
    TSkinButtonStyle style = bsButton;

    // 0 up, 1 pressed, 2 disabled, 3 disabled and down, 4 hot.
    int frameIndex(bool enabled) const;

    // A left press on a hitting point of an enabled button.
    bool press();
    // A pointer move; hit: the point is on a non-transparent pixel.
    bool move(bool hit);
    struct Release {
        bool redraw = false;
        bool click = false;
    };
    Release release();
    bool leave();
};
