#pragma once

#include "waiter.h"

class EventLoopWaiter : public Waiter {
public:
    void sleep(int ms) override;
    void processEvents() override;
    qint64 nowMs() const override;
};
