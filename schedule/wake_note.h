#pragma once

#include <QString>
#include <optional>

// wake.dat, which the companion keeps beside the task file: "1" while the
// wake helper takes its times, so that the computer wakes from suspend for
// the next task; "0" once it refused or could not be reached.
namespace WakeNote {

QString path(const QString& directory);

// False when the file is missing.
bool wakes(const QString& directory);

// Returns the system's reason on failure.
std::optional<QString> write(const QString& directory, bool wakes);

}
