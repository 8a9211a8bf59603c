#include "scheduled_task.h"

#include "launch_title.h"

namespace {
constexpr qint64 catchUpWithoutPlayingTime = 10 * 60;
}

QString ScheduledTask::launchCommandLine() const
{
    return taskLaunchCommandLine(record);
}

qint64 ScheduledTask::catchUpSeconds() const
{
    return record.finishedAfterMinutes > 0 ? qint64(record.finishedAfterMinutes) * 60 : catchUpWithoutPlayingTime;
}
