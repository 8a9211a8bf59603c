#include "event_loop_waiter.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

void EventLoopWaiter::sleep(int ms)
{
    QThread::msleep(ulong(ms));
}

void EventLoopWaiter::processEvents()
{
    QCoreApplication::processEvents();
}

qint64 EventLoopWaiter::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
