#include "companion_unit.h"

#include "app_error.h"
#include "program_directory.h"
#include "systemd_user_manager.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {

// systemd reads "%" as a specifier and splits at spaces unless quoted.
QString quotedForExec(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// A desktop entry's Exec quotes reserved characters, and its "%" are field codes.
QString quotedForDesktopEntry(QString path)
{
    for (const char* reserved : {"\\", "\"", "`", "$"})
        path.replace(QLatin1String(reserved), QLatin1Char('\\') + QLatin1String(reserved));
    path.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file at `path` was changed.
bool writeWhenDifferent(const QString& path, const QByteArray& text, const ServiceLog& log)
{
    if (fileBytes(path) == text)
        return false;
    QDir().mkpath(QFileInfo(path).path());
    if (const std::optional<QString> reason = TextFile::writeBytes(path, text))
        throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, *reason));
    log(QStringLiteral("wrote %1").arg(path));
    return true;
}

// True when a file was there and is gone.
bool removeFile(const QString& path, const ServiceLog& log)
{
    if (!QFile::exists(path))
        return false;
    if (!QFile::remove(path))
        throw AppError(QStringLiteral("Cannot remove %1").arg(path));
    log(QStringLiteral("removed %1").arg(path));
    return true;
}

// The unit file of this install: the package's, or one written for the user.
// True when what the manager reads changed.
bool placeUnitFile(const QString& executablePath, const ServiceLog& log)
{
    const QByteArray ownText = CompanionUnit::unitText(executablePath).toUtf8();
    if (QFile::exists(CompanionUnit::packagedUnitPath(executablePath))) {
        // Only the unit an install wrote for this executable: one the user made stays.
        return fileBytes(CompanionUnit::unitFilePath()) == ownText && removeFile(CompanionUnit::unitFilePath(), log);
    }
    return writeWhenDifferent(CompanionUnit::unitFilePath(), ownText, log);
}

// The program that the autostart entry starts, when it is that of another
// install and is still there: a build run from its folder (./run.sh) keeps an
// installed player's entry instead of putting its own in its place.
std::optional<QString> otherInstallsEntry(const QString& executablePath)
{
    const QByteArray prefix = "TryExec=";
    for (const QByteArray& line : fileBytes(CompanionUnit::autostartPath()).split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QString named = QString::fromUtf8(line.mid(prefix.size())).replace(QLatin1String("\\\\"), QLatin1String("\\"));
        const QFileInfo program(named);
        if (program.canonicalFilePath() != QFileInfo(executablePath).canonicalFilePath() && program.isExecutable())
            return named;
    }
    return std::nullopt;
}

}

namespace CompanionUnit {

QString unitText(const QString& executablePath)
{
    return QStringLiteral("[Unit]\n"
                          "Description=Corvala music clock: starts the player for each scheduled task\n"
                          "Documentation=man:corvala-service(1)\n"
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

QString unitFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/systemd/user/") + unitName;
}

QString packagedUnitPath(const QString& executablePath)
{
    return QDir::cleanPath(QFileInfo(executablePath).path() + QStringLiteral("/../lib/systemd/user/") + unitName);
}

QString autostartPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/corvala-service.desktop");
}

QString autostartText(const QString& executablePath)
{
    // A string value: only the backslash is escaped.
    const QString tryExec = QString(executablePath).replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Corvala music clock\n"
                          "Comment=Starts the player for each scheduled task\n"
                          "Exec=%1\n"
                          // Once the program is gone (a package removed), the desktop skips the entry.
                          "TryExec=%2\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(quotedForDesktopEntry(executablePath), tryExec);
}

void install(const SystemdUserManager& manager, const QString& executablePath, const ServiceLog& log)
{
    if (!manager.reachable()) {
        if (const std::optional<QString> other = otherInstallsEntry(executablePath)) {
            log(QStringLiteral("no systemd user manager answers on the session bus: %1 starts %2 of another install "
                               "and is kept; the player starts this service when none runs")
                    .arg(autostartPath(), *other));
            return;
        }
        writeWhenDifferent(autostartPath(), autostartText(executablePath).toUtf8(), log);
        log(QStringLiteral("no systemd user manager answers on the session bus: the desktop starts the service at "
                           "login from %1, and the player starts it when none runs")
                .arg(autostartPath()));
        return;
    }
    // With a manager the unit starts it; the entry would only start a second one, which would end.
    removeFile(autostartPath(), log);
    const bool changed = placeUnitFile(executablePath, log);
    if (changed)
        manager.reload();
    manager.enableUnitFile(unitName);
    // A unit that runs an older file is restarted so that the new one counts.
    changed ? manager.restartUnit(unitName) : manager.startUnit(unitName);
    log(QStringLiteral("%1 is enabled and %2").arg(unitName, changed ? "started" : "running"));
}

void uninstall(const SystemdUserManager& manager, const QString& executablePath, const ServiceLog& log)
{
    if (!otherInstallsEntry(executablePath))
        removeFile(autostartPath(), log);
    if (!manager.reachable()) {
        log(QStringLiteral("no systemd user manager answers on the session bus: no unit to remove"));
        return;
    }
    for (const auto& [step, call] : {std::pair{"stop", &SystemdUserManager::stopUnit},
                                     std::pair{"disable", &SystemdUserManager::disableUnitFile}}) {
        try {
            (manager.*call)(unitName);
        } catch (const AppError& error) {
            log(QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(step), unitName, error.message()));
        }
    }
    removeFile(unitFilePath(), log);
    manager.reload();
    log(QStringLiteral("%1 is stopped, disabled and removed").arg(unitName));
}

}
