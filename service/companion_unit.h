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

// The file whose lock the running companion of `dataDirectory` holds.
QString lockFilePath(const QString& dataDirectory);

// The unit file, its ExecStart naming `executablePath`.
QString unitText(const QString& executablePath);

// Where the user's own unit files live: $XDG_CONFIG_HOME/systemd/user.
QString unitFilePath();

// Writes the unit file when it differs (then reloads the manager), enables the
// unit and starts it, restarting it when the file changed. Throws AppError
// when the manager cannot be reached or refuses.
void install(const SystemdUserManager& manager, const QString& executablePath, const ServiceLog& log);

// Stops and disables the unit and removes its file; a unit already stopped or
// disabled is no error.
void uninstall(const SystemdUserManager& manager, const ServiceLog& log);

}
