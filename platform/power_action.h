#pragma once

#include <QString>
#include <array>

// The power actions, in the order of every list that names them by index: the
// task record, the launch command line, [auto] and [auto2] "mode".
enum class PowerAction { TurnOff, Hibernate, Standby, Reboot, LogOff };

inline const std::array<QString, 5> powerActionNames = {
    QStringLiteral("Turn off"), QStringLiteral("Hibernate"), QStringLiteral("Standby"),
    QStringLiteral("Reboot"),   QStringLiteral("Log off"),
};

inline bool isPowerActionIndex(int index) { return index >= 0 && index < int(powerActionNames.size()); }

// The name at `index`; empty for an index with no entry, -1 (none) too.
inline QString powerActionName(int index)
{
    return isPowerActionIndex(index) ? powerActionNames[std::size_t(index)] : QString();
}
