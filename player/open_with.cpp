#include "open_with.h"

#include <QFileInfo>

QStringList absoluteFileArguments(const QStringList& arguments)
{
    QStringList absolute;
    for (const QString& argument : arguments) {
        const QFileInfo file(argument);
        absolute << (file.isFile() ? file.absoluteFilePath() : argument);
    }
    return absolute;
}

std::optional<OpenWith> openWithArguments(const QStringList& arguments)
{
    OpenWith request;
    for (const QString& argument : arguments)
        (QFileInfo(argument).isFile() ? request.files : request.others) << argument;
    if (request.files.isEmpty())
        return std::nullopt;
    return request;
}
