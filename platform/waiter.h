#pragma once

#include <QtGlobal>

// Pauses of the service restart, and pumping the GUI's pending events while it waits.
class Waiter {
public:
    virtual ~Waiter() = default;
    virtual void sleep(int ms) = 0;
    virtual void processEvents() = 0;
    // A monotonic clock in milliseconds, for bounding a wait.
    virtual qint64 nowMs() const = 0;
};
