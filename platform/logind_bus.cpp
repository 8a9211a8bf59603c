#include "logind_bus.h"

#include "dbus_call.h"

namespace logind {

QDBusMessage call(const QString& busAddress, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& args)
{
    return callMethod(QDBusConnection::SystemBus, busAddress, service, path, interface, method, args);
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
