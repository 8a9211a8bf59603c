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

// Without a bus address or user bus socket, and with dbus-launch not
// installed, the connection fails at once instead of spawning it. (Qt keeps
// its first answer for the process: ctest runs this case in a process of its own.)
TEST(SessionBus, WithoutABusToFindNoDbusLaunchIsSpawned)
{
    QTemporaryDir dir;
    const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedVariable display("DISPLAY", ":99");
    const ScopedVariable runtime("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const ScopedVariable path("PATH", QFile::encodeName(dir.path()));
    const QDBusConnection bus = sessionBusAt({}, "corvala-launch");
    EXPECT_FALSE(bus.isConnected());
    EXPECT_FALSE(bus.lastError().name().startsWith("org.freedesktop.DBus.Error.Spawn"))
        << "spawned: " << bus.lastError().message().toStdString();
}

// Qt's own default connection, which the accessibility bridge takes, is made
// without a fork to dbus-launch too, and the environment is left as it was.
TEST(SessionBus, QtsOwnConnectionIsMadeWithoutSpawningAndTheEnvironmentKept)
{
    QTemporaryDir dir;
    const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedVariable display("DISPLAY", ":99");
    const ScopedVariable runtime("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const ScopedVariable path("PATH", QFile::encodeName(dir.path()));
    settleUnreachableSessionBus();
    EXPECT_FALSE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    EXPECT_FALSE(bus.isConnected());
    EXPECT_FALSE(bus.lastError().name().startsWith("org.freedesktop.DBus.Error.Spawn"))
        << "spawned: " << bus.lastError().message().toStdString();
}

}
