#pragma once

#include "task_record.h"

#include <QDateTime>
#include <QTimeZone>
#include <optional>

// The first time after `after` at which `record` falls due, its start time
// read as a local time of `zone`; none when it never falls due again.
// A day the month lacks falls on the month's last day (29 February on the
// 28th in other years); a local time that a daylight-saving change skips falls
// on the first valid time after the gap, and one that it repeats on its first
// occurrence only. The answer is in UTC.
std::optional<QDateTime> nextDueTime(const TaskRecord& record, const QDateTime& after, const QTimeZone& zone);
