#pragma once

#include "service_manager.h"

#include <QString>

class Shell;
class Waiter;

// The player's side of the companion scheduling program: it makes sure the
// service exists and restarts it when the task file or the daily settings change.
class CompanionService {
public:
    // The installer lies beside the player in `executableDirectory`.
    CompanionService(ServiceManager& manager, Shell& shell, Waiter& waiter, QString executableDirectory);

    // Made once at start. Runs the installer when the manager or the service
    // cannot be opened (twice when both fail); restarts then do nothing this run.
    void connect();

    void RestartCompanionService();

    QString installerPath() const;

private:
    void runInstaller();
    // Queries and pumps events while the service is in `state`, pausing
    // between queries; gives up after 30 s.
    void waitWhile(ServiceState state, int pauseMs);

    ServiceManager& manager;
    Shell& shell;
    Waiter& waiter;
    QString directory;
    bool connected = false;
};
