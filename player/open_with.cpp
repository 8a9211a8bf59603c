#include "open_with.h"

#include "file_name.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

bool looksLikeLaunchCommandLine(const QString& argument) { return argument.contains(QLatin1Char('*')); }

QStringList absoluteFileArguments(const QStringList& arguments)
{
    QStringList absolute;
    for (const QString& argument : arguments)
        absolute << (FileName::isFile(argument) ? FileName::absolute(argument) : argument);
    return absolute;
}

std::optional<OpenWith> openWithArguments(const QStringList& arguments)
{
    OpenWith request;
    for (const QString& argument : arguments) {
        if (FileName::isFile(argument))
            request.files << argument;
        else
            (looksLikeLaunchCommandLine(argument) ? request.launches : request.missing) << argument;
    }
    if (arguments.isEmpty() || (request.files.isEmpty() && looksLikeLaunchCommandLine(arguments.first())))
        return std::nullopt;
    return request;
}

QString cannotOpenMessage(const QString& argument)
{
    struct stat status;
    const bool found = ::stat(FileName::toBytes(argument).constData(), &status) == 0;
    const QString why = found ? QStringLiteral("it is not a file") : QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("Cannot open file \"%1\": %2").arg(FileName::shown(argument), why);
}
