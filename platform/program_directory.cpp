#include "program_directory.h"

#include <QCoreApplication>
#include <QDir>

namespace {

ProgramPlaces currentPlaces()
{
    return programPlaces(executableDirectory(), qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

}

QString executableDirectory() { return QCoreApplication::applicationDirPath(); }

ProgramPlaces programPlaces(const QString& executableDirectory, const QString& xdgConfigHome, const QString& home)
{
    const QString installedShare = QDir::cleanPath(executableDirectory + QStringLiteral("/../share/corvala"));
    if (!QDir(installedShare).exists())
        return {executableDirectory, executableDirectory};
    // A relative XDG_CONFIG_HOME is invalid and is to be ignored.
    const QString config = QDir::isAbsolutePath(xdgConfigHome) ? xdgConfigHome : home + QStringLiteral("/.config");
    return {QDir::cleanPath(config + QStringLiteral("/corvala")), installedShare};
}

QString dataDirectory()
{
    const QString data = currentPlaces().data;
    QDir().mkpath(data);
    return data;
}

QString sharedDirectory() { return currentPlaces().shared; }

QString programFile(const QString& directory, const QString& name)
{
    return directory + QLatin1Char('/') + name;
}

QString companionLockFile(const QString& dataDirectory)
{
    return programFile(dataDirectory, QStringLiteral("corvala-service.lock"));
}
