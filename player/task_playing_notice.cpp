#include "task_playing_notice.h"

TaskPlayingNotice::TaskPlayingNotice(Notifications& notifications, Task task)
    : notifications(notifications), task(std::move(task))
{
    SnoozeTimer.setSingleShot(true);
    connect(&SnoozeTimer, &QTimer::timeout, this, [this] { SnoozeTimerTimer(); });
    connect(&notifications, &Notifications::actionInvoked, this,
            [this](int handle, const QString& key) { actionInvoked(handle, key); });
}

TaskPlayingNotice::~TaskPlayingNotice() { withdraw(); }

void TaskPlayingNotice::taskSounding(const QString& launch, const QString& taskTitle, const QString& more)
{
    SnoozeTimer.stop();
    withdraw();
    commandLine = launch;
    title = taskTitle;
    QString text = QStringLiteral("The scheduled task plays.");
    if (!more.isEmpty())
        text += QStringLiteral(" ") + more;
    shown = notifications.show({title.isEmpty() ? QStringLiteral("Scheduled task") : title,
                                text,
                                {{stopAction, QStringLiteral("Stop")}, {snoozeAction, QStringLiteral("Snooze")}},
                                true});
}

void TaskPlayingNotice::playingStopped() { withdraw(); }

void TaskPlayingNotice::withdraw()
{
    if (shown == 0)
        return;
    notifications.withdraw(shown);
    shown = 0;
}

void TaskPlayingNotice::actionInvoked(int handle, const QString& key)
{
    if (handle == 0 || handle != shown)
        return;
    withdraw();
    if (key == snoozeAction) {
        SnoozeTimer.setInterval(task.snoozeMinutes() * snoozeMinuteMs);
        SnoozeTimer.start();
    }
    if (key == stopAction || key == snoozeAction)
        task.stop();
}

void TaskPlayingNotice::SnoozeTimerTimer()
{
    SnoozeTimer.stop();
    task.relaunch(commandLine, title);
}

std::optional<TaskPlayingNotice::Snooze> TaskPlayingNotice::waitingSnooze() const
{
    if (!SnoozeTimer.isActive())
        return std::nullopt;
    return Snooze{commandLine, title, SnoozeTimer.remainingTime()};
}

void TaskPlayingNotice::resumeSnooze(const Snooze& snooze)
{
    withdraw();
    commandLine = snooze.commandLine;
    title = snooze.title;
    SnoozeTimer.setInterval(std::max(snooze.remainingMs, 0));
    SnoozeTimer.start();
}
