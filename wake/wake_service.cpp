#include "wake_service.h"

#include "app_error.h"
#include "polkit_check.h"

#include <QDBusConnectionInterface>

namespace {

const QString notAuthorised = QStringLiteral("org.corvala.Wake1.Error.NotAuthorized");
// Not polkit's no: the caller may ask again later.
const QString authorityUnavailable = QStringLiteral("org.corvala.Wake1.Error.AuthorityUnavailable");
const QString busy = QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded");
const QString interactionRequired = QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired");
const QString invalidTime = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString failed = QStringLiteral("org.freedesktop.DBus.Error.Failed");

}

WakeService::WakeService(WakeAlarms& alarms, Clock now, std::function<void(const QString&)> log, Limits limits)
    : alarms(alarms), now(now), log(log), limitedLog(now, log), limits(limits), checks(limits.checks)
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
    const QString sender = call.service();
    // The caller's uid is known while it has calls here: a flood of one caller costs the bus no more questions.
    std::optional<uint> uid = checks.uidOf(sender);
    if (!uid) {
        const QDBusReply<uint> asked = bus.interface()->serviceUid(sender);
        if (!asked.isValid()) {
            bus.send(call.createErrorReply(failed, asked.error().message()));
            return;
        }
        uid = asked.value();
    }
    if (checks.isFull(sender)) {
        limitedLog.line(QStringLiteral("busy"), QStringLiteral("a call of uid %1 (%2) is refused: %3 of its calls wait already")
                                                    .arg(*uid).arg(sender).arg(limits.checks.waitingPerSender));
        bus.send(call.createErrorReply(busy, QStringLiteral("too many calls of this caller wait for polkit")));
        return;
    }
    ++pending;
    idle.start();
    checks.add(sender, *uid, [this, call, uid = *uid, unixSeconds] { check(call, uid, unixSeconds); });
}

void WakeService::check(const QDBusMessage& call, uint uid, qulonglong unixSeconds)
{
    checkAuthorization(bus, call.service(), action, limits.polkitTimeoutMs, this,
                       [this, call, uid, unixSeconds](const PolkitAnswer& answer) {
                           polkitAnswered(call, uid, unixSeconds, answer);
                           // After the answer, so that a caller's next call sets its time after this one.
                           checks.finished(call.service());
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
        limitedLog.line(QStringLiteral("refused"), QStringLiteral("polkit refuses %1 to uid %2").arg(action).arg(uid));
        bus.send(call.createErrorReply(notAuthorised, QStringLiteral("polkit refuses %1").arg(action)));
        return;
    case PolkitAnswer::InteractionRequired:
        bus.send(call.createErrorReply(interactionRequired,
                                       QStringLiteral("%1 needs an authentication that is not asked for").arg(action)));
        return;
    case PolkitAnswer::Failed:
        limitedLog.line(QStringLiteral("polkit"), QStringLiteral("polkit cannot be asked: %1").arg(answer.reason));
        bus.send(call.createErrorReply(authorityUnavailable, QStringLiteral("polkit cannot be asked")));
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
