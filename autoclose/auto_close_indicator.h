#pragma once

// The main window's "Auto Play" box, which doubles as the auto-close
// indicator: on while a countdown runs or fires, turned over at every tick.
class AutoCloseIndicator {
public:
    virtual ~AutoCloseIndicator() = default;
    virtual bool indicatorOn() const = 0;
    virtual void setIndicatorOn(bool on) = 0;
};
