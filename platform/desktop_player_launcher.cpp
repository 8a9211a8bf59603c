#include "desktop_player_launcher.h"

#include "detached_process.h"
#include "player_bus.h"
#include "player_environment.h"
#include "systemd_user_manager.h"

#include "app_error.h"

#include <QFileInfo>

#include <csignal>

namespace {
// The process still runs the player, and not another program that was given its id since.
bool stillThePlayer(qint64 pid, const QString& playerPath)
{
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    return !running.isEmpty() && running == QFileInfo(playerPath).canonicalFilePath();
}
}

DesktopPlayerLauncher::DesktopPlayerLauncher(QString playerPath, QString busAddress, Log log, int reportWaitMs)
    : playerPath(std::move(playerPath)),
      busAddress(std::move(busAddress)),
      log(log ? std::move(log) : [](const QString&) {}),
      reportWaitMs(reportWaitMs),
      reports(this->busAddress)
{
}

QString DesktopPlayerLauncher::launch(const QString& commandLine, const QString& taskTitle)
{
    // A player without a window may now be replaced by one with a window: the
    // new copy takes over from it, or hands it the launch when it cannot show one either.
    const std::optional<bool> windowed = PlayerBus::runningPlayerHasWindow(busAddress);
    QString notRunning;
    if (windowed.value_or(true)
        && PlayerBus::launchInRunningPlayer(commandLine, notRunning, busAddress, taskTitle))
        return QStringLiteral("handed to the running player");
    const QString started = start(commandLine, taskTitle, false);
    return windowed ? QStringLiteral("for the running player without a window, ") + started : started;
}

QString DesktopPlayerLauncher::start(const QString& commandLine, const QString& taskTitle, bool withoutWindow)
{
    const SystemdUserManager manager(busAddress);
    const bool withManager = manager.reachable();
    PlayerEnvironment environment = playerEnvironment(
        QProcessEnvironment::systemEnvironment(), withManager ? manager.environment() : std::nullopt, withoutWindow);
    if (!taskTitle.isEmpty())
        environment.variables.insert(QStringLiteral("CORVALA_TASK_TITLE"), taskTitle);
    QString where = QStringLiteral("as a process of its own (no user manager)");
    const qint64 pid = startDetachedProcess(playerPath, {commandLine}, environment.variables, [&](qint64 pid) {
        if (!withManager)
            return;
        const QString scope = QStringLiteral("corvala-player-%1.scope").arg(pid);
        try {
            manager.startTransientScope(scope, pid, QStringLiteral("Corvala player"));
            where = QStringLiteral("in the scope ") + scope;
        } catch (const AppError& error) {
            where = QStringLiteral("as a process of its own (%1)").arg(error.message());
        }
    });
    awaitReport(commandLine, taskTitle, pid, withoutWindow);
    return QStringLiteral("started %1 as process %2 %3, %4").arg(playerPath).arg(pid).arg(where, environment.display);
}

void DesktopPlayerLauncher::awaitReport(const QString& commandLine, const QString& taskTitle, qint64 pid,
                                        bool withoutWindow)
{
    if (!reports.listening()) {
        log(QStringLiteral("no session bus: the player's playing cannot be confirmed"));
        return;
    }
    reports.expect(commandLine, reportWaitMs, [this, commandLine, taskTitle, pid, withoutWindow] {
        // One that still runs holds the player's bus name, which the next start would hand its launch to.
        const bool runs = stillThePlayer(pid, playerPath);
        if (runs)
            ::kill(pid_t(pid), SIGTERM);
        const QString what = QStringLiteral("the player (process %1) did not report the launch %2 playing within %3 s%4")
                                 .arg(pid)
                                 .arg(commandLine)
                                 .arg(reportWaitMs / 1000)
                                 .arg(runs ? QStringLiteral(" and is ended") : QStringLiteral(": it has ended"));
        if (withoutWindow) {
            log(what + QStringLiteral("; it is not started again"));
            return;
        }
        log(what + QStringLiteral(": it is started once more, without a window"));
        try {
            log(start(commandLine, taskTitle, true));
        } catch (const AppError& error) {
            log(QStringLiteral("the player cannot be started: %1").arg(error.message()));
        }
    });
}
