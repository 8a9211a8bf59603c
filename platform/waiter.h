#pragma once

// Pauses of the service restart, and pumping the GUI's pending events while it waits.
class Waiter {
public:
    virtual ~Waiter() = default;
    virtual void sleep(int ms) = 0;
    virtual void processEvents() = 0;
};
