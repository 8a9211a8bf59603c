#include "logind_user_linger.h"

#include "dbus_call.h"
#include "logind_bus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// logind answers at once; longer means it, or the bus, is stuck.
constexpr int answerWaitMs = 500;

QDBusMessage askBriefly(const QString& busAddress, const QString& path, const QString& interface,
                        const QString& method, const QVariantList& args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(logind::service, path, interface, method);
    message.setArguments(args);
    return busAt(QDBusConnection::SystemBus, busAddress).call(message, QDBus::Block, answerWaitMs);
}

}

LogindUserLinger::LogindUserLinger(QString busAddress, uid_t user) : busAddress(std::move(busAddress)), user(user) {}

std::optional<bool> LogindUserLinger::lingers() const
{
    const QDBusMessage found = askBriefly(busAddress, logind::managerPath, logind::managerInterface,
                                          QStringLiteral("GetUser"), {uint(user)});
    if (!logind::succeeded(found) || found.arguments().isEmpty())
        return std::nullopt;
    const QString userPath = found.arguments().first().value<QDBusObjectPath>().path();
    const QDBusMessage linger = askBriefly(busAddress, userPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                           QStringLiteral("Get"),
                                           {QStringLiteral("org.freedesktop.login1.User"), QStringLiteral("Linger")});
    if (!logind::succeeded(linger) || linger.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = linger.arguments().first().value<QDBusVariant>().variant();
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}
