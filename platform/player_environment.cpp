#include "player_environment.h"

namespace {

bool namesDisplay(const QProcessEnvironment& environment)
{
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty()
        || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

QProcessEnvironment fromLines(const QStringList& lines)
{
    QProcessEnvironment environment;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            environment.insert(line.left(equals), line.mid(equals + 1));
    }
    return environment;
}

QString shown(const QProcessEnvironment& environment)
{
    QStringList names;
    for (const QString& name : displayVariableNames())
        if (environment.contains(name) && name != QLatin1String("XAUTHORITY"))
            names << name + QLatin1Char('=') + environment.value(name);
    return names.join(QLatin1Char(' '));
}

}

const QStringList& displayVariableNames()
{
    static const QStringList names{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                   QStringLiteral("XAUTHORITY")};
    return names;
}

PlayerEnvironment playerEnvironment(const QProcessEnvironment& own, const std::optional<QStringList>& managerEnvironment,
                                    bool withoutWindow)
{
    PlayerEnvironment result{own, {}};
    if (const QProcessEnvironment manager = fromLines(managerEnvironment.value_or(QStringList()));
        namesDisplay(manager)) {
        for (const QString& name : displayVariableNames()) {
            if (manager.contains(name))
                result.variables.insert(name, manager.value(name));
            else
                result.variables.remove(name);
        }
        // A Wayland socket's name is relative to the runtime folder: the
        // manager's, when it names one, else the service's own, which the
        // manager gave it.
        if (const QString runtime = manager.value(QStringLiteral("XDG_RUNTIME_DIR")); !runtime.isEmpty())
            result.variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        result.display = QStringLiteral("display %1 of the user manager's environment").arg(shown(manager));
    } else if (namesDisplay(own)) {
        result.display = QStringLiteral("display %1 of the service's environment").arg(shown(own));
    } else {
        result.display = QStringLiteral("no display in the user manager's or the service's environment");
    }
    if (withoutWindow) {
        result.variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        result.display = QStringLiteral("without a window");
    } else if (result.variables.value(QStringLiteral("QT_QPA_PLATFORM")) == QLatin1String("offscreen")) {
        // A windowless player that started this companion handed down its own
        // choice; a player takes offscreen by itself when its display does not
        // open, so a later task still gets a window once there is a desktop.
        result.variables.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    return result;
}
