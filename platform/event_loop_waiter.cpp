#include "event_loop_waiter.h"

#include <QCoreApplication>
#include <QThread>

void EventLoopWaiter::sleep(int ms)
{
    QThread::msleep(ulong(ms));
}

void EventLoopWaiter::processEvents()
{
    QCoreApplication::processEvents();
}
