#pragma once

#include <QString>

// Starts the player on the user's desktop for a due task.
class PlayerLauncher {
public:
    virtual ~PlayerLauncher() = default;
    // `taskTitle` names the task that fell due, for the player's notification:
    // two tasks may have the same launch. Returns what was done, for the
    // log; throws AppError when the player can be neither reached nor started.
    virtual QString launch(const QString& commandLine, const QString& taskTitle) = 0;
};
