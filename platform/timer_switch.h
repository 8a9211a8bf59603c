#pragma once

#include <QTimer>

// A window timer as the logic sees it: on or off. Logic tests use a plain flag.
class TimerSwitch {
public:
    virtual ~TimerSwitch() = default;
    virtual void setEnabled(bool on) = 0;
    virtual bool isEnabled() const = 0;
};

class QtTimerSwitch : public TimerSwitch {
public:
    explicit QtTimerSwitch(QTimer& timer) : timer(timer) {}
    void setEnabled(bool on) override
    {
        if (on == timer.isActive())
            return;
        on ? timer.start() : timer.stop();
    }
    bool isEnabled() const override { return timer.isActive(); }

private:
    QTimer& timer;
};
