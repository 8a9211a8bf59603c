#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// The environment a player started for a task gets. A user manager starts the
// companion at login, before the desktop has given it DISPLAY and the like,
// and the companion's own environment stays a snapshot of that start while
// the user logs in again on another display: the display is looked for at
// each launch, in the user manager's current environment first, then in the
// companion's own.
struct PlayerEnvironment {
    QProcessEnvironment variables;
    QString display;   // for the log: where the display came from, or that none was found
};

// The variables that name the desktop's display.
const QStringList& displayVariableNames();

// `own` with the display variables of `managerEnvironment` ("NAME=value"
// lines) when those name a display, else with its own. The variables come
// from one of the two together, so that an XAUTHORITY never goes with
// another display; the manager's XDG_RUNTIME_DIR, where a relative
// WAYLAND_DISPLAY lies, goes with its display when it names one. `withoutWindow` asks for Qt's offscreen platform whatever
// the display; otherwise an inherited offscreen is dropped.
PlayerEnvironment playerEnvironment(const QProcessEnvironment& own, const std::optional<QStringList>& managerEnvironment,
                                    bool withoutWindow = false);
