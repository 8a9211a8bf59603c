#include "systemd_bus.h"

#include "dbus_call.h"

namespace {
const QString systemdService = QStringLiteral("org.freedesktop.systemd1");
const QString managerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString managerInterface = QStringLiteral("org.freedesktop.systemd1.Manager");
}

SystemdBus::SystemdBus(QString address) : address(std::move(address)) {}

QDBusConnection SystemdBus::connection() const { return busAt(QDBusConnection::SessionBus, address); }

QDBusMessage SystemdBus::call(const QString& path, const QString& interface, const QString& method,
                              const QVariantList& args) const
{
    return callMethod(QDBusConnection::SessionBus, address, systemdService, path, interface, method, args);
}

QDBusMessage SystemdBus::callManager(const QString& method, const QVariantList& args) const
{
    return call(managerPath, managerInterface, method, args);
}

bool SystemdBus::reachable() const
{
    if (!connection().isConnected())
        return false;
    return call(managerPath, QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"), {}).type()
        == QDBusMessage::ReplyMessage;
}
