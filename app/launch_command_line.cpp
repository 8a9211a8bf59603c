#include "launch_command_line.h"

#include "app_error.h"

#include <QRegularExpression>

namespace {

int toInteger(const QString& field)
{
    // \z, not $: a "$" would also let a number end in a line end.
    static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    bool ok = decimal.match(field).hasMatch();
    const int value = ok ? field.toInt(&ok) : 0;
    if (!ok)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(field));
    return value;
}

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
        *field = toInteger(takeField(rest));
    launch.playlist = rest;
    return launch;
}
