#include "companion_loop.h"

#include "scheduler.h"
#include "task_notices.h"
#include "wake_clock.h"
#include "wake_request.h"

#include <algorithm>

CompanionLoop::CompanionLoop(Scheduler& scheduler, WakeClock& clock, TaskNotices* notices, WakeRequest* wake)
    : scheduler(scheduler), clock(clock), notices(notices), wake(wake)
{
}

void CompanionLoop::start()
{
    QObject::connect(&clock, &WakeClock::woke, &clock, [this] { check(); });
    if (notices)
        QObject::connect(notices, &TaskNotices::settled, &clock, [this] { check(); });
    check();
}

void CompanionLoop::reload(QList<ScheduledTask> tasks)
{
    scheduler.replaceTasks(std::move(tasks));
    check();
}

void CompanionLoop::check()
{
    const std::optional<QDateTime> due = scheduler.check(clock.now(), clock.zone());
    if (wake)
        wake->nextDue(due, clock.now());
    std::optional<QDateTime> next = due;
    if (notices) {
        // After the runs, so that a notice whose task just started is withdrawn.
        const std::optional<QDateTime> notice = notices->check(clock.now(), clock.zone());
        if (notice && (!next || *notice < *next))
            next = notice;
    }
    clock.wakeAt(next);
}
