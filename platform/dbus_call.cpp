#include "dbus_call.h"

#include "session_bus.h"

namespace {

constexpr int callTimeoutMs = 5000;

}

QDBusConnection busAt(QDBusConnection::BusType standard, const QString& address)
{
    return busConnection(standard, address, QStringLiteral("corvala ") + address);
}

QDBusMessage callMethod(QDBusConnection::BusType standard, const QString& address, const QString& service,
                        const QString& path, const QString& interface, const QString& method, const QVariantList& args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return busAt(standard, address).call(message, QDBus::Block, callTimeoutMs);
}
