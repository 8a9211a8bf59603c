#include "player_bus.h"

#include "session_bus.h"

#include <QDBusMessage>
#include <utility>

namespace {

using PlayerBus::interfaceName;
// The player answers once its playlist is loaded, which a long list delays.
constexpr int callTimeoutMs = 10000;

bool callRunningPlayer(const QString& method, const QVariant& argument, QString& reason, const QString& busAddress)
{
    const QDBusConnection bus = sessionBusAt(busAddress, "corvala-launch");
    if (!bus.isConnected()) {
        reason = bus.lastError().message();
        return false;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(PlayerBus::serviceName, PlayerBus::objectPath, interfaceName, method);
    call << argument;
    // Not started by the bus: only a player that runs already takes it.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    reason = reply.errorMessage();
    return false;
}

}

bool PlayerBus::launchInRunningPlayer(const QString& commandLine, QString& reason, const QString& busAddress)
{
    return callRunningPlayer(QStringLiteral("Launch"), commandLine, reason, busAddress);
}

bool PlayerBus::openInRunningPlayer(const QStringList& arguments, QString& reason, const QString& busAddress)
{
    return callRunningPlayer(QStringLiteral("Open"), arguments, reason, busAddress);
}

PlayerBusService::~PlayerBusService()
{
    if (!registered)
        return;
    QDBusConnection bus = sessionBusAt(registeredAddress, "corvala-player");
    bus.unregisterService(PlayerBus::serviceName);
    bus.unregisterObject(PlayerBus::objectPath);
}

bool PlayerBusService::claim(const QString& busAddress)
{
    QDBusConnection bus = sessionBusAt(busAddress, "corvala-player");
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(PlayerBus::objectPath, this,
                            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals))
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

void PlayerBusService::serve(std::function<void(const QString&)> launch, std::function<void(const QStringList&)> files)
{
    takeLaunch = std::move(launch);
    takeFiles = std::move(files);
    serving = true;
    for (const auto& call : std::exchange(held, {}))
        call();
}

void PlayerBusService::stopServing()
{
    serving = false;
    takeLaunch = nullptr;
    takeFiles = nullptr;
}

void PlayerBusService::reportPlaying(const QString& commandLine)
{
    if (registered)
        emit LaunchPlaying(commandLine);
}

void PlayerBusService::deliver(std::function<void()> call)
{
    if (serving)
        call();
    else
        held.append(std::move(call));
}

void PlayerBusService::Launch(const QString& commandLine)
{
    deliver([this, commandLine] { takeLaunch(commandLine); });
}

void PlayerBusService::Open(const QStringList& arguments)
{
    deliver([this, arguments] { takeFiles(arguments); });
}
