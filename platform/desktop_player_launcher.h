#pragma once

#include "player_launcher.h"
#include "playing_report_watch.h"

#include <functional>

// A running player with a window takes the launch command line over the
// session bus; otherwise (none runs, or one without a window, which gives
// way to a player that can show one) the player is started in a transient scope of the user manager,
// so that stopping or restarting the companion's unit never ends it, or as a
// process of its own when no user manager answers. It gets the desktop's
// display as it stands at the launch. A started player that does not report
// the launch heard within 10 s is started once more, without a window.
class DesktopPlayerLauncher : public PlayerLauncher {
public:
    using Log = std::function<void(const QString& line)>;

    // The player reports once its first clip sounds: its start and the
    // launch's own 500 ms wait take about a second.
    static constexpr int defaultReportWaitMs = 10000;

    // An empty bus address means the session bus, where the player and the
    // user manager are. `log` hears what happens after launch() returned.
    // Tests shorten the report's wait.
    explicit DesktopPlayerLauncher(QString playerPath, QString busAddress = {}, Log log = {},
                                   int reportWaitMs = defaultReportWaitMs);

    QString launch(const QString& commandLine, const QString& taskTitle = {}) override;

private:
    QString start(const QString& commandLine, const QString& taskTitle, bool withoutWindow);
    void awaitReport(const QString& commandLine, const QString& taskTitle, qint64 pid, bool withoutWindow);

    QString playerPath;
    QString busAddress;
    Log log;
    int reportWaitMs;
    PlayingReportWatch reports;
};
