#include "snooze_return.h"

#include "app_error.h"
#include "detached_process.h"
#include "player_environment.h"
#include "systemd_user_manager.h"

#include <QCoreApplication>
#include <cstdio>

SnoozeReturn::SnoozeReturn(Play playHere, StartCopy startCopy)
    : playHere(std::move(playHere)), startCopy(std::move(startCopy))
{
    CopyTimer.setSingleShot(true);
    CopyTimer.setInterval(10000);
    connect(&CopyTimer, &QTimer::timeout, this, [this] { CopyTimerTimer(); });
}

void SnoozeReturn::relaunch(const QString& line, const QString& taskTitle)
{
    if (!startCopy(line, taskTitle)) {
        playHere(line, taskTitle);
        return;
    }
    commandLine = line;
    title = taskTitle;
    CopyTimer.start();
}

void SnoozeReturn::settled() { CopyTimer.stop(); }

void SnoozeReturn::CopyTimerTimer()
{
    CopyTimer.stop();
    std::fputs("corvala: the player started for the snoozed task was not heard of: it plays here\n", stderr);
    playHere(commandLine, title);
}

bool startWindowedCopy(const QString& commandLine, const QString& title)
{
    const SystemdUserManager manager;
    PlayerEnvironment environment = playerEnvironment(QProcessEnvironment::systemEnvironment(),
                                                      manager.reachable() ? manager.environment() : std::nullopt);
    const QProcessEnvironment& variables = environment.variables;
    if (variables.value(QStringLiteral("DISPLAY")).isEmpty()
        && variables.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return false;
    if (!title.isEmpty())
        environment.variables.insert(QStringLiteral("CORVALA_TASK_TITLE"), title);
    try {
        startDetachedProcess(QCoreApplication::applicationFilePath(), {commandLine}, environment.variables,
                             [](qint64) {});
    } catch (const AppError& error) {
        std::fprintf(stderr, "corvala: no player could be started for the snoozed task: %s\n",
                     qPrintable(error.message()));
        return false;
    }
    std::fprintf(stderr, "corvala: the snoozed task goes to a player started with the %s\n",
                 qPrintable(environment.display));
    return true;
}
