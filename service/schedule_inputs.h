#pragma once

#include "scheduled_task.h"
#include "service_log.h"

#include <QList>
#include <QStringList>
#include <optional>

struct DailySettings;

// The tasks as the program directory holds them at the companion's start:
// the lines of autoplay.dat whose field 1 is exactly "Enabled", in file order
// and once each, then the daily auto-play when it has a day. A damaged line
// is logged and skipped; a file that exists but cannot be read is logged and
// gives no task, so that the companion waits for its next restart.
// The files that readScheduledTasks reads, by name.
QStringList scheduleInputNames();

QList<ScheduledTask> readScheduledTasks(const QString& directory, const ServiceLog& log);

// The daily auto-play of [auto] as a task record: every day with "All",
// otherwise the ticked weekdays; none without a day.
std::optional<TaskRecord> dailyTaskRecord(const DailySettings& daily);
