#include "companion_unit.h"

#include "app_error.h"
#include "program_directory.h"
#include "systemd_user_manager.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// systemd reads "%" as a specifier and splits at spaces unless quoted.
QString quotedForExec(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

void requireManager(const SystemdUserManager& manager)
{
    if (!manager.reachable())
        throw AppError(QStringLiteral("No systemd user manager answers on the session bus"));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

namespace CompanionUnit {

QString unitText(const QString& executablePath)
{
    return QStringLiteral("[Unit]\n"
                          "Description=Corvala music clock: starts the player for each scheduled task\n"
                          "\n"
                          "[Service]\n"
                          "ExecStart=%1\n"
                          "Restart=on-failure\n"
                          "RestartPreventExitStatus=%2\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=default.target\n")
        .arg(quotedForExec(executablePath))
        .arg(anotherRunsStatus);
}

QString lockFilePath(const QString& dataDirectory)
{
    return programFile(dataDirectory, QStringLiteral("corvala-service.lock"));
}

QString unitFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/systemd/user/") + unitName;
}

void install(const SystemdUserManager& manager, const QString& executablePath, const ServiceLog& log)
{
    requireManager(manager);
    const QString path = unitFilePath();
    const QByteArray text = unitText(executablePath).toUtf8();
    const bool changed = fileBytes(path) != text;
    if (changed) {
        QDir().mkpath(QFileInfo(path).path());
        if (const std::optional<QString> reason = TextFile::writeBytes(path, text))
            throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, *reason));
        log(QStringLiteral("wrote %1").arg(path));
        manager.reload();
    }
    manager.enableUnitFile(unitName);
    // A unit that runs an older file is restarted so that the new one counts.
    changed ? manager.restartUnit(unitName) : manager.startUnit(unitName);
    log(QStringLiteral("%1 is enabled and %2").arg(unitName, changed ? "started" : "running"));
}

void uninstall(const SystemdUserManager& manager, const ServiceLog& log)
{
    requireManager(manager);
    for (const auto& [step, call] : {std::pair{"stop", &SystemdUserManager::stopUnit},
                                     std::pair{"disable", &SystemdUserManager::disableUnitFile}}) {
        try {
            (manager.*call)(unitName);
        } catch (const AppError& error) {
            log(QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(step), unitName, error.message()));
        }
    }
    const QString path = unitFilePath();
    if (QFile::exists(path) && !QFile::remove(path))
        throw AppError(QStringLiteral("Cannot remove %1").arg(path));
    manager.reload();
    log(QStringLiteral("%1 is stopped, disabled and removed").arg(unitName));
}

}
