#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// The environment a player started for a task gets. A user manager starts the
// companion at login, before the desktop has given it DISPLAY and the like,
// and some desktops never do: the display is looked for at each launch, in
// the companion's own environment first, then in the user manager's.
struct PlayerEnvironment {
    QProcessEnvironment variables;
    QString display;   // for the log: where the display came from, or that none was found
};

// The variables that name the desktop's display.
const QStringList& displayVariableNames();

// `own` with the display variables of `managerEnvironment` ("NAME=value"
// lines) when `own` names no display. `withoutWindow` asks for Qt's offscreen
// platform whatever the display.
PlayerEnvironment playerEnvironment(const QProcessEnvironment& own, const std::optional<QStringList>& managerEnvironment,
                                    bool withoutWindow = false);
