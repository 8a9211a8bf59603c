#include "player_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

const QString interfaceName = QStringLiteral("org.corvala.Player");
// The player answers once its playlist is loaded, which a long list delays.
constexpr int launchTimeoutMs = 10000;

// The caller and the player keep apart connections to a named bus, so that a
// test holding both talks through the bus as two programs do.
QDBusConnection busAt(const QString& address, const char* side)
{
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, QString::fromLatin1(side) + QLatin1Char(' ') + address);
}

}

bool PlayerBus::launchInRunningPlayer(const QString& commandLine, QString& reason, const QString& busAddress)
{
    const QDBusConnection bus = busAt(busAddress, "corvala-launch");
    if (!bus.isConnected()) {
        reason = bus.lastError().message();
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Launch"));
    call << commandLine;
    // Not started by the bus: only a player that runs already takes it.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, launchTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    reason = reply.errorMessage();
    return false;
}

PlayerBusService::PlayerBusService(std::function<void(const QString&)> takeLaunch) : takeLaunch(std::move(takeLaunch))
{
}

PlayerBusService::~PlayerBusService()
{
    if (!registered)
        return;
    QDBusConnection bus = busAt(registeredAddress, "corvala-player");
    bus.unregisterService(PlayerBus::serviceName);
    bus.unregisterObject(PlayerBus::objectPath);
}

bool PlayerBusService::registerOn(const QString& busAddress)
{
    QDBusConnection bus = busAt(busAddress, "corvala-player");
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(PlayerBus::objectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    // Not queued behind another player: the first one keeps the launches.
    if (!bus.registerService(PlayerBus::serviceName)) {
        bus.unregisterObject(PlayerBus::objectPath);
        return false;
    }
    registeredAddress = busAddress;
    registered = true;
    return true;
}

void PlayerBusService::Launch(const QString& commandLine)
{
    takeLaunch(commandLine);
}
