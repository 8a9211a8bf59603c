#pragma once

#include <QString>

// Starts the player on the user's desktop for a due task.
class PlayerLauncher {
public:
    virtual ~PlayerLauncher() = default;
    // Returns what was done, for the log; throws AppError when the player
    // can be neither reached nor started.
    virtual QString launch(const QString& commandLine) = 0;
};
