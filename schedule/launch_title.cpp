#include "launch_title.h"

#include "launch_command_line.h"
#include "task_file.h"

QString taskLaunchCommandLine(const TaskRecord& record)
{
    return buildLaunchCommandLine({record.finishedAfterMinutes, record.powerAction, record.noticeSeconds,
                                   record.volume, record.fadeInMinutes, record.playlistFile});
}

QString launchTaskTitle(const QString& directory, const QString& commandLine)
{
    TaskFile file(directory);
    if (!file.load())
        return {};
    for (qsizetype row = 0; row < file.count(); ++row) {
        const TaskLine task = file.task(row);
        if (task.listChecked && taskLaunchCommandLine(task.record) == commandLine)
            return task.record.title;
    }
    return {};
}
