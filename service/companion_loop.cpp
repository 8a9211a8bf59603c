#include "companion_loop.h"

#include "scheduler.h"
#include "wake_clock.h"

CompanionLoop::CompanionLoop(Scheduler& scheduler, WakeClock& clock) : scheduler(scheduler), clock(clock) {}

void CompanionLoop::start()
{
    QObject::connect(&clock, &WakeClock::woke, &clock, [this] { check(); });
    check();
}

void CompanionLoop::reload(QList<ScheduledTask> tasks)
{
    scheduler.replaceTasks(std::move(tasks));
    check();
}

void CompanionLoop::check()
{
    clock.wakeAt(scheduler.check(clock.now(), clock.zone()));
}
