#pragma once

#include "task_record.h"

#include <QString>

// The launch command line a task starts the player with: fields 11 to 16.
QString taskLaunchCommandLine(const TaskRecord& record);

// The title of the task a launch command line comes from: the first ticked,
// whole line of autoplay.dat in `directory` whose fields 11 to 16 make
// `commandLine`; empty when none does (the daily auto-play, a launch typed by hand).
QString launchTaskTitle(const QString& directory, const QString& commandLine);
