#include "button_state.h"

int ButtonState::frameIndex(bool enabled) const
{
    if (!enabled)
        return down ? 3 : 2;
    if (pressed || (style == bsSwitch && down))
        return 1;
    return hot ? 4 : 0;
}

bool ButtonState::press()
{
    pressed = true;
    // Both styles flip here; a switch flips back if the press ends in no click.
    down = !down;
    return true;
}

bool ButtonState::move(bool hit)
{
    if (pressed || hit == hot)
        return false;
    hot = hit;
    return true;
}

ButtonState::Release ButtonState::release()
{
    Release result;
    result.click = hot && pressed;
    if (pressed) {
        if (style == bsSwitch && !result.click)
            down = !down;
        pressed = false;
        result.redraw = true;
    }
    return result;
}

bool ButtonState::leave()
{
    hot = false;
    return true;
}
