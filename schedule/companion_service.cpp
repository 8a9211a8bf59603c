#include "companion_service.h"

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

CompanionService::CompanionService(ServiceManager& manager, Shell& shell, Waiter& waiter, QString executableDirectory)
    : manager(manager), shell(shell), waiter(waiter), directory(std::move(executableDirectory))
{
}

QString CompanionService::installerPath() const
{
    return programFile(directory, QStringLiteral("corvala-service"));
}

void CompanionService::runInstaller()
{
    // A missing installer would fail silently anyway; not starting it spares a fork.
    if (QFileInfo(installerPath()).isExecutable())
        shell.startProgram(installerPath(), {QStringLiteral("-install")});
}

void CompanionService::connect()
{
    const bool managerOpen = manager.openManager();
    if (!managerOpen)
        runInstaller();
    const bool serviceOpen = managerOpen && manager.openService();
    if (!serviceOpen)
        runInstaller();
    connected = serviceOpen;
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
