#include "companion_service.h"

#include "folder_lock.h"
#include "program_directory.h"

#include "shell.h"
#include "waiter.h"

#include <QFileInfo>

namespace {
constexpr int waitMs = 1000;
constexpr int startPollMs = 50;
// A unit stuck in a pending state must not hold the window for ever.
constexpr qint64 giveUpMs = 30000;
}

CompanionService::CompanionService(ServiceManager& manager, Shell& shell, Waiter& waiter, QString executableDirectory,
                                   QString dataDirectory)
    : manager(manager),
      shell(shell),
      waiter(waiter),
      directory(std::move(executableDirectory)),
      dataDirectory(dataDirectory.isEmpty() ? directory : std::move(dataDirectory))
{
}

QString CompanionService::installerPath() const
{
    return programFile(directory, QStringLiteral("corvala-service"));
}

void CompanionService::runInstaller()
{
    // A missing installer would fail silently anyway; not starting it spares a fork.
    const QFileInfo installer(installerPath());
    if (!installer.isExecutable()) {
        problem = QStringLiteral("%1 %2").arg(installer.filePath(), installer.exists() ? QStringLiteral("cannot be run")
                                                                                     : QStringLiteral("is missing"));
        return;
    }
    shell.startProgram(installerPath(), {QStringLiteral("-install")});
}

void CompanionService::startWithoutManager()
{
    if (problem || FolderLock::holder(companionLockFile(dataDirectory)))
        return;
    // Its log has no journal to go to; the player's own output is the user's.
    shell.startProgramLoggingTo(installerPath(), {}, programFile(dataDirectory, QStringLiteral("corvala-service.log")));
}

void CompanionService::connect()
{
    problem.reset();
    const bool managerOpen = manager.openManager();
    const bool serviceOpen = managerOpen && manager.openService();
    // One install whichever open failed: a second would only say the same again.
    if (!serviceOpen)
        runInstaller();
    connected = serviceOpen;
    if (!managerOpen)
        startWithoutManager();
}

void CompanionService::waitWhile(ServiceState state, int pauseMs)
{
    const qint64 giveUpAt = waiter.nowMs() + giveUpMs;
    for (;;) {
        std::optional<ServiceState> current = manager.queryState();
        waiter.processEvents();
        if (current != state || waiter.nowMs() >= giveUpAt)
            return;
        waiter.sleep(pauseMs);
    }
}

void CompanionService::RestartCompanionService()
{
    // The installer of this run may have made the unit since the start.
    if (!connected)
        connected = manager.openManager() && manager.openService();
    if (!connected)
        return;
    if (manager.stop()) {
        waiter.sleep(waitMs);
        waitWhile(ServiceState::StopPending, waitMs);
    }
    if (!manager.start())
        return;
    waiter.sleep(waitMs);
    waitWhile(ServiceState::StartPending, startPollMs);
}
