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
    if (namesDisplay(own)) {
        result.display = QStringLiteral("display %1 of the service's environment").arg(shown(own));
    } else if (const QProcessEnvironment manager = fromLines(managerEnvironment.value_or(QStringList()));
               namesDisplay(manager)) {
        // Taken together, so that an XAUTHORITY never goes with another display.
        for (const QString& name : displayVariableNames()) {
            if (manager.contains(name))
                result.variables.insert(name, manager.value(name));
            else
                result.variables.remove(name);
        }
        result.display = QStringLiteral("display %1 of the user manager's environment").arg(shown(manager));
    } else {
        result.display = QStringLiteral("no display in the service's or the user manager's environment");
    }
    if (withoutWindow) {
        result.variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        result.display = QStringLiteral("without a window");
    }
    return result;
}
