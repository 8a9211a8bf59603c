#include "player_bus.h"

#include "file_name.h"
#include "session_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>
#include <utility>

namespace {

using PlayerBus::interfaceName;
// The player answers once its playlist is loaded, which a long list delays.
constexpr int callTimeoutMs = 10000;
// A question that any running player answers at once.
constexpr int askTimeoutMs = 2000;

QDBusMessage callPlayer(const QString& destination, const QString& method, const QVariantList& arguments,
                        const QString& busAddress, int timeoutMs)
{
    const QDBusConnection bus = sessionBusAt(busAddress, "corvala-launch");
    if (!bus.isConnected())
        return QDBusMessage::createError(bus.lastError());
    QDBusMessage call = QDBusMessage::createMethodCall(destination, PlayerBus::objectPath, interfaceName, method);
    call.setArguments(arguments);
    // Not started by the bus: only a player that runs already takes it.
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, timeoutMs);
}

bool callRunningPlayer(const QString& method, const QVariantList& arguments, QString& reason,
                       const QString& busAddress, int timeoutMs = callTimeoutMs)
{
    const QDBusMessage reply = callPlayer(PlayerBus::serviceName, method, arguments, busAddress, timeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    reason = reply.errorMessage();
    return false;
}

// A D-Bus string is UTF-8: a file name (or a launch naming a playlist) with
// bytes that are not goes as its bytes percent-escaped behind a mark of its
// own, which no file name or launch starts with.
const QString keptBytesMark = QStringLiteral("x-corvala-bytes:");

QString toBus(const QString& text) { return PlayerBus::toBusText(text); }

QString fromBus(const QString& text) { return PlayerBus::fromBusText(text); }

QStringList toBus(const QStringList& texts)
{
    QStringList sent;
    for (const QString& text : texts)
        sent << toBus(text);
    return sent;
}

QStringList fromBus(const QStringList& texts)
{
    QStringList taken;
    for (const QString& text : texts)
        taken << fromBus(text);
    return taken;
}

}

QString PlayerBus::toBusText(const QString& text)
{
    if (!FileName::hasKeptBytes(text))
        return text;
    return keptBytesMark + QString::fromLatin1(FileName::toBytes(text).toPercentEncoding("/*"));
}

QString PlayerBus::fromBusText(const QString& text)
{
    if (!text.startsWith(keptBytesMark))
        return text;
    return FileName::fromBytes(QByteArray::fromPercentEncoding(text.mid(keptBytesMark.size()).toLatin1()));
}

bool PlayerBus::launchInRunningPlayer(const QString& commandLine, QString& reason, const QString& busAddress,
                                      const QString& taskTitle)
{
    if (taskTitle.isEmpty())
        return callRunningPlayer(QStringLiteral("Launch"), {toBus(commandLine)}, reason, busAddress);
    return callRunningPlayer(QStringLiteral("LaunchTask"), {toBus(commandLine), taskTitle}, reason, busAddress);
}

bool PlayerBus::openInRunningPlayer(const QStringList& arguments, QString& reason, const QString& busAddress)
{
    return callRunningPlayer(QStringLiteral("Open"), {toBus(arguments)}, reason, busAddress);
}

std::optional<bool> PlayerBus::runningPlayerHasWindow(const QString& busAddress)
{
    const QDBusMessage reply = callPlayer(serviceName, QStringLiteral("HasWindow"), {}, busAddress, askTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    return reply.arguments().first().toBool();
}

bool PlayerBus::raiseRunningPlayer(QString& reason, const QString& busAddress)
{
    return callRunningPlayer(QStringLiteral("Raise"), {}, reason, busAddress, askTimeoutMs);
}

std::optional<PlayerBus::HandOver> PlayerBus::takeOverRunningPlayer(QString& reason, const QString& busAddress)
{
    const QDBusMessage reply = callPlayer(serviceName, QStringLiteral("HandOver"), {}, busAddress, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        reason = reply.errorMessage();
        return std::nullopt;
    }
    const QDBusReply<QVariantMap> state(reply);
    return HandOver{state.value(), reply.service()};
}

void PlayerBus::quitGiver(const QString& giver, const QString& busAddress)
{
    callPlayer(giver, QStringLiteral("Quit"), {}, busAddress, askTimeoutMs);
}

PlayerBusService::~PlayerBusService()
{
    if (!registered)
        return;
    QDBusConnection bus = sessionBusAt(registeredAddress, "corvala-player");
    releaseName();
    bus.unregisterObject(PlayerBus::objectPath);
}

bool PlayerBusService::claim(const QString& busAddress)
{
    QDBusConnection bus = sessionBusAt(busAddress, "corvala-player");
    if (!bus.isConnected())
        return false;
    if (!registered
        && !bus.registerObject(PlayerBus::objectPath, this,
                               QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals))
        return false;
    registeredAddress = busAddress;
    registered = true;
    // Not queued behind another player: the first one keeps the launches.
    nameHeld = bus.registerService(PlayerBus::serviceName);
    return nameHeld;
}

bool PlayerBusService::claimWithin(int ms, const QString& busAddress)
{
    const QDeadlineTimer deadline(ms);
    while (!claim(busAddress)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

bool PlayerBusService::reclaim()
{
    if (!claim(registeredAddress))
        return false;
    givenAway = false;
    serving = true;
    for (const auto& call : std::exchange(held, {}))
        call();
    return true;
}

void PlayerBusService::releaseName()
{
    if (!nameHeld)
        return;
    sessionBusAt(registeredAddress, "corvala-player").unregisterService(PlayerBus::serviceName);
    nameHeld = false;
}

void PlayerBusService::serve(Handlers given)
{
    handlers = std::move(given);
    serving = true;
    for (const auto& call : std::exchange(held, {}))
        call();
}

void PlayerBusService::stopServing()
{
    serving = false;
    handlers = {};
}

void PlayerBusService::reportPlaying(const QString& commandLine)
{
    if (registered)
        emit LaunchPlaying(toBus(commandLine));
}

void PlayerBusService::deliver(std::function<void()> call)
{
    if (serving)
        call();
    else
        held.append(std::move(call));
}

void PlayerBusService::Launch(const QString& commandLine) { LaunchTask(commandLine, {}); }

void PlayerBusService::LaunchTask(const QString& commandLine, const QString& taskTitle)
{
    deliver([this, line = fromBus(commandLine), taskTitle] { handlers.launch(line, taskTitle); });
}

void PlayerBusService::Open(const QStringList& arguments)
{
    deliver([this, files = fromBus(arguments)] { handlers.open(files); });
}

void PlayerBusService::Raise()
{
    deliver([this] {
        if (handlers.raise)
            handlers.raise();
    });
}

QVariantMap PlayerBusService::HandOver()
{
    if (windowShown || !serving || !handlers.handOver || !nameHeld) {
        sendErrorReply(QStringLiteral("org.corvala.Player.Error.Refused"),
                       windowShown ? QStringLiteral("this player has a window") : QStringLiteral("not ready"));
        return {};
    }
    QVariantMap state = handlers.handOver();
    // From now on the taker gets the launches; this one only plays on until Quit.
    serving = false;
    releaseName();
    givenAway = true;
    emit handedOver();
    return state;
}

void PlayerBusService::Quit()
{
    // Only the taker of a hand-over ends a player this way.
    if (givenAway)
        emit quitAsked();
}
