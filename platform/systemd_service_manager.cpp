#include "systemd_service_manager.h"

#include "systemd_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

const QString unitInterface = QStringLiteral("org.freedesktop.systemd1.Unit");

std::optional<QString> unitProperty(const SystemdBus& bus, const QString& path, const QString& name)
{
    QDBusMessage reply =
        bus.call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {unitInterface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

ServiceState stateOf(const QString& activeState)
{
    if (activeState == QLatin1String("active"))
        return ServiceState::Running;
    if (activeState == QLatin1String("activating") || activeState == QLatin1String("reloading"))
        return ServiceState::StartPending;
    if (activeState == QLatin1String("deactivating"))
        return ServiceState::StopPending;
    if (activeState == QLatin1String("inactive") || activeState == QLatin1String("failed"))
        return ServiceState::Stopped;
    return ServiceState::Other;
}

}

SystemdServiceManager::SystemdServiceManager(QString unitName, QString busAddress)
    : unit(std::move(unitName)), busAddress(std::move(busAddress))
{
}

bool SystemdServiceManager::openManager()
{
    managerOpen = SystemdBus(busAddress).reachable();
    return managerOpen;
}

bool SystemdServiceManager::openService()
{
    if (!managerOpen)
        return false;
    QDBusMessage reply = SystemdBus(busAddress).callManager(QStringLiteral("LoadUnit"), {unit});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QString path = reply.arguments().first().value<QDBusObjectPath>().path();
    // systemd hands out an object for any name; only an installed unit file counts.
    if (unitProperty(SystemdBus(busAddress), path, QStringLiteral("LoadState")) != QLatin1String("loaded"))
        return false;
    // A packaged unit is there from the package's install on, but starts at
    // login only once the user's install has enabled it.
    if (unitProperty(SystemdBus(busAddress), path, QStringLiteral("UnitFileState")) == QLatin1String("disabled"))
        return false;
    unitPath = path;
    return true;
}

bool SystemdServiceManager::callManager(const char* method)
{
    if (unitPath.isEmpty())
        return false;
    QDBusMessage reply =
        SystemdBus(busAddress).callManager(QString::fromLatin1(method), {unit, QStringLiteral("replace")});
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool SystemdServiceManager::stop()
{
    if (queryState() != ServiceState::Running)
        return false;  // a stop is only accepted by a running service
    return callManager("StopUnit");
}

bool SystemdServiceManager::start()
{
    return callManager("StartUnit");
}

std::optional<ServiceState> SystemdServiceManager::queryState()
{
    if (unitPath.isEmpty())
        return std::nullopt;
    std::optional<QString> state = unitProperty(SystemdBus(busAddress), unitPath, QStringLiteral("ActiveState"));
    if (!state)
        return std::nullopt;
    return stateOf(*state);
}
