#pragma once

#include "power_action.h"

#include <QString>

// What the companion service asks of a freshly started player:
// "minutes*action*notice*volume*fade*playlist".
struct LaunchParameters {
    int minutes = 0;    // -1 = no limit
    int action = -1;    // power action index; negative, or beyond the list, = none
    int notice = 0;     // notice seconds of the shutdown dialog
    int volume = 0;     // target on the volume slider's 0..200 scale
    int fade = 0;       // fade-in minutes; 0 or less = none
    QString playlist;   // may be empty

    bool unlimited() const { return minutes == -1; }
    bool withAction() const { return isPowerActionIndex(action); }
    // An index past the list names no action: the playing stops after its minutes.
    bool unknownAction() const { return action >= int(powerActionNames.size()); }
};

// Throws AppError "'<field>' is not a valid integer value" for the first of the
// five numbers that does not convert.
LaunchParameters parseLaunchCommandLine(const QString& argument);
// True when parseLaunchCommandLine takes the argument without an error.
bool isLaunchCommandLine(const QString& argument);

// The argument that parseLaunchCommandLine reads back as `parameters`.
QString buildLaunchCommandLine(const LaunchParameters& parameters);
