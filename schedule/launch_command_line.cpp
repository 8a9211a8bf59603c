#include "launch_command_line.h"

#include "app_error.h"
#include "integer_text.h"

namespace {

// Takes the text before the first "*" and removes it with the "*"; without a
// "*" the field is empty and nothing is removed.
QString takeField(QString& rest)
{
    const qsizetype star = rest.indexOf('*');
    if (star < 0)
        return QString();
    QString field = rest.left(star);
    rest.remove(0, star + 1);
    return field;
}

}

LaunchParameters parseLaunchCommandLine(const QString& argument)
{
    QString rest = argument;
    LaunchParameters launch;
    for (int* field : {&launch.minutes, &launch.action, &launch.notice, &launch.volume, &launch.fade})
        *field = integerValue(takeField(rest));
    launch.playlist = rest;
    return launch;
}

QString buildLaunchCommandLine(const LaunchParameters& parameters)
{
    QString line;
    for (int field : {parameters.minutes, parameters.action, parameters.notice, parameters.volume, parameters.fade})
        line += QString::number(field) + QLatin1Char('*');
    return line + parameters.playlist;
}

bool isLaunchCommandLine(const QString& argument)
{
    try {
        parseLaunchCommandLine(argument);
        return true;
    } catch (const AppError&) {
        return false;
    }
}
