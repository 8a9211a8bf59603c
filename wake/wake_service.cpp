#include "wake_service.h"

#include "app_error.h"
#include "polkit_check.h"

#include <QDBusConnectionInterface>

namespace {

const QString notAuthorised = QStringLiteral("org.corvala.Wake1.Error.NotAuthorized");
const QString interactionRequired = QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired");
const QString invalidTime = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString failed = QStringLiteral("org.freedesktop.DBus.Error.Failed");

}

WakeService::WakeService(WakeAlarms& alarms, Clock now, std::function<void(const QString&)> log)
    : alarms(alarms), now(std::move(now)), log(std::move(log))
{
    idle.setSingleShot(true);
    idle.setInterval(idleMilliseconds);
    connect(&idle, &QTimer::timeout, this, [this] {
        if (pending == 0)
            emit idleTimedOut();
        else
            idle.start();
    });
    idle.start();
}

bool WakeService::serve(QDBusConnection on)
{
    bus = on;
    return bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots)
        && bus.registerService(serviceName);
}

void WakeService::SetWakeAlarm(qulonglong unixSeconds)
{
    setDelayedReply(true);
    const QDBusMessage call = message();
    const QDBusReply<uint> uid = bus.interface()->serviceUid(call.service());
    if (!uid.isValid()) {
        bus.send(call.createErrorReply(failed, uid.error().message()));
        return;
    }
    ++pending;
    idle.start();
    checkAuthorization(bus, call.service(), action, [this, call, uid = uid.value(), unixSeconds](const PolkitAnswer& answer) {
        polkitAnswered(call, uid, unixSeconds, answer);
        finish();
    });
}

void WakeService::polkitAnswered(const QDBusMessage& call, uint uid, qulonglong unixSeconds, const PolkitAnswer& answer)
{
    switch (answer.kind) {
    case PolkitAnswer::Authorised:
        authorised(call, uid, unixSeconds);
        return;
    case PolkitAnswer::Refused:
        bus.send(call.createErrorReply(notAuthorised, QStringLiteral("polkit refuses %1").arg(action)));
        return;
    case PolkitAnswer::InteractionRequired:
        bus.send(call.createErrorReply(interactionRequired,
                                       QStringLiteral("%1 needs an authentication that is not asked for").arg(action)));
        return;
    case PolkitAnswer::Failed:
        log(QStringLiteral("polkit cannot be asked: %1").arg(answer.reason));
        bus.send(call.createErrorReply(notAuthorised, QStringLiteral("polkit cannot be asked")));
        return;
    }
}

void WakeService::authorised(const QDBusMessage& call, uint uid, qulonglong unixSeconds)
{
    const qint64 seconds = now();
    switch (WakeAlarms::check(unixSeconds, seconds)) {
    case WakeAlarms::Request::InThePast:
        bus.send(call.createErrorReply(invalidTime, QStringLiteral("%1 has passed").arg(unixSeconds)));
        return;
    case WakeAlarms::Request::TooFarAhead:
        bus.send(call.createErrorReply(invalidTime, QStringLiteral("%1 is more than 366 days ahead").arg(unixSeconds)));
        return;
    case WakeAlarms::Request::Accepted:
        break;
    }
    try {
        alarms.set(uid, unixSeconds, seconds);
        bus.send(call.createReply());
    } catch (const AppError& error) {
        log(error.message());
        bus.send(call.createErrorReply(failed, error.message()));
    }
}

void WakeService::finish()
{
    --pending;
    idle.start();
}
