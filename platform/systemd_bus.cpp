#include "systemd_bus.h"

namespace {
const QString systemdService = QStringLiteral("org.freedesktop.systemd1");
const QString managerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString managerInterface = QStringLiteral("org.freedesktop.systemd1.Manager");
constexpr int callTimeoutMs = 5000;
}

SystemdBus::SystemdBus(QString address) : address(std::move(address)) {}

QDBusConnection SystemdBus::connection() const
{
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("corvala-systemd ") + address);
}

QDBusMessage SystemdBus::call(const QString& path, const QString& interface, const QString& method,
                              const QVariantList& args) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(systemdService, path, interface, method);
    message.setArguments(args);
    return connection().call(message, QDBus::Block, callTimeoutMs);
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
