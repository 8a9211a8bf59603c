#include "session_bus.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QFileInfo>
#include <QMetaType>
#include <QStandardPaths>

namespace {

// Qt D-Bus registers the types of its replies lazily, on its own thread, while
// the first blocking call waits on this one: a reply that comes in meanwhile
// is copied as an "invalid type" and a warning is printed. Registered here,
// before any connection exists, they are known on every thread.
void registerReplyTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<QDBusMessage>();
        qRegisterMetaType<QDBusError>();
        return true;
    }();
    Q_UNUSED(registered);
}

// Without an address libdbus looks for the user bus socket and, when there is
// none, forks to run dbus-launch at every connection attempt: where that
// cannot give a bus (not installed, no X display) the fork is only a wait.
bool sessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") && !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

}

QDBusConnection busConnection(QDBusConnection::BusType standard, const QString& address, const QString& name)
{
    registerReplyTypes();
    if (address.isEmpty() && standard == QDBusConnection::SystemBus)
        return QDBusConnection::systemBus();
    if (address.isEmpty() && !sessionBusReachable())
        return QDBusConnection(QStringLiteral("corvala: no session bus"));   // not connected: every call fails at once
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, name);
}

QDBusConnection sessionBusAt(const QString& address, const char* side)
{
    return busConnection(QDBusConnection::SessionBus, address, QString::fromLatin1(side) + QLatin1Char(' ') + address);
}

void settleUnreachableSessionBus()
{
    if (sessionBusReachable())
        return;
    registerReplyTypes();
    // Nothing can listen under /proc, so the connection fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/proc/self/no-session-bus");
    QDBusConnection::sessionBus();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
