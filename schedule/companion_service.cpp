#include "companion_service.h"

#include "program_directory.h"

#include <QFileInfo>
#include "shell.h"
#include "waiter.h"

namespace {
constexpr int waitMs = 1000;
}

CompanionService::CompanionService(ServiceManager& manager, Shell& shell, Waiter& waiter, QString programDirectory)
    : manager(manager), shell(shell), waiter(waiter), directory(std::move(programDirectory))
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

void CompanionService::waitWhile(ServiceState state, bool pauseEachTime)
{
    for (;;) {
        std::optional<ServiceState> current = manager.queryState();
        waiter.processEvents();
        if (current != state)
            return;
        if (pauseEachTime)
            waiter.sleep(waitMs);
    }
}

void CompanionService::RestartCompanionService()
{
    if (!connected)
        return;
    if (manager.stop()) {
        waiter.sleep(waitMs);
        waitWhile(ServiceState::StopPending, true);
    }
    if (!manager.start())
        return;
    waiter.sleep(waitMs);
    waitWhile(ServiceState::StartPending, false);
}
