#include "scheduled_task.h"

#include "launch_command_line.h"

namespace {
constexpr qint64 catchUpWithoutPlayingTime = 10 * 60;
}

QString ScheduledTask::launchCommandLine() const
{
    return buildLaunchCommandLine({record.finishedAfterMinutes, record.powerAction, record.noticeSeconds,
                                   record.volume, record.fadeInMinutes, record.playlistFile});
}

qint64 ScheduledTask::catchUpSeconds() const
{
    return record.finishedAfterMinutes > 0 ? qint64(record.finishedAfterMinutes) * 60 : catchUpWithoutPlayingTime;
}
