#pragma once

#include "task_record.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

// The task page's line of when a task plays next, in local time of `zone`:
// "Next: Mon 04.01.2027 07:30:00", or "Next: never". `settled` is the
// companion's settled time of the task (lastrun.dat): a run up to it, later
// than `now`, was skipped and is named after the one that follows. With
// `wakes` (wake.dat: the wake helper takes the companion's times) a run says
// that the computer is woken for it: "Next: Mon 04.01.2027 07:30:00, wakes the PC".
QString nextRunText(const TaskRecord& record, const QDateTime& now, const QTimeZone& zone,
                    const std::optional<QDateTime>& settled, bool wakes = false);
