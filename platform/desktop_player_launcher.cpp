#include "desktop_player_launcher.h"

#include "detached_process.h"
#include "player_bus.h"
#include "systemd_user_manager.h"

#include "app_error.h"

DesktopPlayerLauncher::DesktopPlayerLauncher(QString playerPath, QString busAddress)
    : playerPath(std::move(playerPath)), busAddress(std::move(busAddress))
{
}

QString DesktopPlayerLauncher::launch(const QString& commandLine)
{
    QString notRunning;
    if (PlayerBus::launchInRunningPlayer(commandLine, notRunning, busAddress))
        return QStringLiteral("handed to the running player");

    const SystemdUserManager manager(busAddress);
    const bool withManager = manager.reachable();
    QString where = QStringLiteral("as a process of its own (no user manager)");
    const qint64 pid = startDetachedProcess(playerPath, {commandLine}, [&](qint64 pid) {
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
    return QStringLiteral("started %1 as process %2 %3").arg(playerPath).arg(pid).arg(where);
}
