#include "logind_bus.h"

#include <QDBusConnection>

namespace logind {

namespace {

constexpr int callTimeoutMs = 5000;

QDBusConnection bus(const QString& address)
{
    if (address.isEmpty())
        return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("corvala-logind ") + address);
}

}

QDBusMessage call(const QString& busAddress, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return bus(busAddress).call(message, QDBus::Block, callTimeoutMs);
}

QDBusMessage callManager(const QString& busAddress, const QString& method, const QVariantList& args)
{
    return call(busAddress, managerPath, managerInterface, method, args);
}

QDBusMessage property(const QString& busAddress, const QString& path, const QString& interface, const QString& name)
{
    return call(busAddress, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {interface, name});
}

bool succeeded(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString errorText(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return QStringLiteral("an answer of the wrong kind");
    return reply.errorName() + ": " + reply.errorMessage();
}

}
