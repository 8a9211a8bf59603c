#pragma once

#include "service_log.h"

#include <QString>

class SystemdUserManager;

// The companion as the user manager's unit "corvala.service": started at the
// user's login (wanted by default.target) and again after a failure.
namespace CompanionUnit {

inline const QString unitName = QStringLiteral("corvala.service");

// The exit status of a companion that found another one running for its
// folder: the user manager does not start it again.
constexpr int anotherRunsStatus = 3;

// The unit file, its ExecStart naming `executablePath`.
QString unitText(const QString& executablePath);

// Where the user's own unit files live: $XDG_CONFIG_HOME/systemd/user.
QString unitFilePath();

// The unit an installed package ships beside the executable's folder:
// <prefix>/lib/systemd/user/corvala.service for <prefix>/bin/corvala-service.
QString packagedUnitPath(const QString& executablePath);

// Without a user manager (a session of dbus-launch, a system without
// systemd) the desktop starts the companion at login from this entry:
// $XDG_CONFIG_HOME/autostart/corvala-service.desktop.
QString autostartPath();
QString autostartText(const QString& executablePath);

// With a user manager: enables the unit and starts it, restarting it when its
// file changed. The unit is the package's when one lies beside the
// executable (a user unit that an earlier install wrote for this executable
// is removed, so that it hides the package's no more); otherwise the unit
// file is written when it differs, and the manager reloaded. Without one:
// writes the autostart entry. Throws AppError when a file cannot be written
// or the manager refuses. An autostart entry that starts another install's
// program, still there, is kept: a build run from its folder leaves an
// installed player's in place.
void install(const SystemdUserManager& manager, const QString& executablePath, const ServiceLog& log);

// Stops and disables the unit and removes its file, and the autostart entry
// unless it starts another install's program; a unit already stopped or
// disabled, or no user manager, is no error.
void uninstall(const SystemdUserManager& manager, const QString& executablePath, const ServiceLog& log);

}
