#pragma once

#include "task_record.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

// What the next-time line says beside the time.
struct NextRunNotes {
    // wake.dat: the wake helper takes the companion's times, so the computer is woken for a run.
    bool wakes = false;
    // The user's service manager, and the companion in it, ends at logout
    // (logind's Linger is off): a run plays only if the user is logged in then.
    bool onlyWhileLoggedIn = false;
};

// The task page's line of when a task plays next, in local time of `zone`:
// "Next: Mon 04.01.2027 07:30:00", or "Next: never". `settled` is the
// companion's settled time of the task (lastrun.dat): a run up to it, later
// than `now`, was skipped and is named after the one that follows. The notes
// follow a run's time: "Next: Mon 04.01.2027 07:30:00, wakes the PC, only
// while logged in".
QString nextRunText(const TaskRecord& record, const QDateTime& now, const QTimeZone& zone,
                    const std::optional<QDateTime>& settled, NextRunNotes notes = {});
