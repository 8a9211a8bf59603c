#pragma once

#include "service_manager.h"

#include <QString>
#include <optional>

class Shell;
class Waiter;

// The player's side of the companion scheduling program: it makes sure the
// service exists and runs, and restarts it when the task file or the daily
// settings change.
class CompanionService {
public:
    // The installer lies beside the player in `executableDirectory`; the
    // companion keeps its lock in `dataDirectory`, by default the same folder.
    CompanionService(ServiceManager& manager, Shell& shell, Waiter& waiter, QString executableDirectory,
                     QString dataDirectory = {});

    // Made once at start. Runs the installer when the manager or the service
    // cannot be opened (twice when both fail). Without a user manager nothing
    // starts the companion but the desktop's autostart at the next login, so
    // it is started here as a process of its own when none runs.
    void connect();

    // Opens the service again when it could not be opened at the start, as
    // after an install in this run; then stops and starts it.
    void RestartCompanionService();

    QString installerPath() const;
    // Why no companion will start the player for a task, when that is known:
    // the companion program cannot be run.
    const std::optional<QString>& clockProblem() const { return problem; }

private:
    void runInstaller();
    void startWithoutManager();
    // Queries and pumps events while the service is in `state`, pausing
    // between queries; gives up after 30 s.
    void waitWhile(ServiceState state, int pauseMs);

    ServiceManager& manager;
    Shell& shell;
    Waiter& waiter;
    QString directory;
    QString dataDirectory;
    bool connected = false;
    std::optional<QString> problem;
};
