#pragma once

#include "player_launcher.h"

// A running player takes the launch command line over the session bus;
// otherwise the player is started in a transient scope of the user manager,
// so that stopping or restarting the companion's unit never ends it, or as a
// process of its own when no user manager answers.
class DesktopPlayerLauncher : public PlayerLauncher {
public:
    // An empty bus address means the session bus, where the player and the
    // user manager are.
    explicit DesktopPlayerLauncher(QString playerPath, QString busAddress = {});

    QString launch(const QString& commandLine) override;

private:
    QString playerPath;
    QString busAddress;
};
