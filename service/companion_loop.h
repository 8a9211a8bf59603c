#pragma once

#include "scheduled_task.h"

#include <QList>

class Scheduler;
class TaskNotices;
class WakeClock;
class WakeRequest;

// The companion's waiting: a check at start, then one at each wake-up of the
// clock (a task's time, the clock set, the zone changed), each arming the
// clock for the next due time; and one whenever the inputs change.
class CompanionLoop {
public:
    // Without notices the tasks only play; without a wake request the
    // computer is not woken from suspend for them.
    CompanionLoop(Scheduler& scheduler, WakeClock& clock, TaskNotices* notices = nullptr, WakeRequest* wake = nullptr);

    void start();
    // Runs what is due now and waits for the next time, as at a wake-up of the clock.
    void check();
    // Checks again at once over the tasks the inputs hold now.
    void reload(QList<ScheduledTask> tasks);

private:
    Scheduler& scheduler;
    WakeClock& clock;
    TaskNotices* notices;
    WakeRequest* wake;
};
