#include "wake_helper_alarm.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace {

// A connection of its own, made again once it is lost: a bus that went away
// and came back is reached at the next request.
QDBusConnection connectionTo(const QString& busAddress)
{
    const QString name = QStringLiteral("corvala wake ") + busAddress;
    if (QDBusConnection existing(name); existing.isConnected())
        return existing;
    QDBusConnection::disconnectFromBus(name);
    return busAddress.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, name)
                                : QDBusConnection::connectToBus(busAddress, name);
}

}

WakeHelperAlarm::WakeHelperAlarm(QString busAddress) : busAddress(std::move(busAddress)) {}

WakeAnswer::Kind WakeHelperAlarm::kindOf(const QString& errorName)
{
    static const QStringList final{QStringLiteral("org.corvala.Wake1.Error.NotAuthorized"),
                                   QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
                                   QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")};
    return final.contains(errorName) ? WakeAnswer::Refused : WakeAnswer::Failed;
}

void WakeHelperAlarm::set(quint64 unixSeconds, Answer answer)
{
    QDBusConnection bus = connectionTo(busAddress);
    if (!bus.isConnected()) {
        QTimer::singleShot(0, [answer = std::move(answer), reason = bus.lastError().message()] {
            answer({WakeAnswer::Failed, QStringLiteral("no system bus"), reason});
        });
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.corvala.Wake1"), QStringLiteral("/org/corvala/Wake1"),
                                                       QStringLiteral("org.corvala.Wake1"), QStringLiteral("SetWakeAlarm"));
    call << QVariant::fromValue(qulonglong(unixSeconds));
    // polkit may take its time: the companion goes on meanwhile.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 30000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, answer = std::move(answer)] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ReplyMessage)
            answer({});
        else
            answer({kindOf(reply.errorName()), reply.errorName(), reply.errorMessage()});
    });
}
