#include "wake_helper_alarm.h"

#include "dbus_call.h"

#include <QDBusPendingCallWatcher>
#include <QTimer>

WakeHelperAlarm::WakeHelperAlarm(QString busAddress) : busAddress(std::move(busAddress)) {}

void WakeHelperAlarm::set(quint64 unixSeconds, Answer answer)
{
    QDBusConnection bus = busAt(QDBusConnection::SystemBus, busAddress);
    if (!bus.isConnected()) {
        QTimer::singleShot(0, [answer = std::move(answer), reason = bus.lastError().message()] {
            answer(QStringLiteral("no system bus: %1").arg(reason));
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
            answer(std::nullopt);
        else
            answer(reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
    });
}
