#include "session_bus.h"

#include <QDBusError>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets an environment variable for the test's length, or unsets it (nullopt).
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : name(name), old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~ScopedVariable() { old ? qputenv(name, *old) : qunsetenv(name); }

private:
    const char* name;
    std::optional<QByteArray> old;
};

// No bus address, no user bus socket, and no dbus-launch to run.
struct NoBusToFind {
    QTemporaryDir dir;
    const ScopedVariable address{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    const ScopedVariable display{"DISPLAY", ":99"};
    const ScopedVariable runtime{"XDG_RUNTIME_DIR", QFile::encodeName(dir.path())};
    const ScopedVariable path{"PATH", QFile::encodeName(dir.path())};
};

// Without a bus to find the connection fails at once instead of spawning
// dbus-launch. (Qt keeps its first answer for the process: ctest runs each
// case in a process of its own.)
TEST(SessionBus, WithoutABusToFindNoDbusLaunchIsSpawned)
{
    const NoBusToFind none;
    const QDBusConnection bus = sessionBusAt({}, "corvala-launch");
    EXPECT_FALSE(bus.isConnected());
    EXPECT_FALSE(bus.lastError().name().startsWith("org.freedesktop.DBus.Error.Spawn"))
        << "spawned: " << bus.lastError().message().toStdString();
}

// Qt's own default connection, which the accessibility bridge takes, is made
// without a fork to dbus-launch too, and the environment is left as it was.
TEST(SessionBus, QtsOwnConnectionIsMadeWithoutSpawningAndTheEnvironmentKept)
{
    const NoBusToFind none;
    settleUnreachableSessionBus();
    EXPECT_FALSE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    EXPECT_FALSE(bus.isConnected());
    EXPECT_FALSE(bus.lastError().name().startsWith("org.freedesktop.DBus.Error.Spawn"))
        << "spawned: " << bus.lastError().message().toStdString();
}

}
