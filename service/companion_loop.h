#pragma once

#include "scheduled_task.h"

#include <QList>

class Scheduler;
class TaskNotices;
class WakeClock;

// The companion's waiting: a check at start, then one at each wake-up of the
// clock (a task's time, the clock set, the zone changed), each arming the
// clock for the next due time; and one whenever the inputs change.
class CompanionLoop {
public:
    // Without notices the tasks only play.
    CompanionLoop(Scheduler& scheduler, WakeClock& clock, TaskNotices* notices = nullptr);

    void start();
    // Checks again at once over the tasks the inputs hold now.
    void reload(QList<ScheduledTask> tasks);

private:
    void check();

    Scheduler& scheduler;
    WakeClock& clock;
    TaskNotices* notices;
};
