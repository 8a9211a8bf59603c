#include "fake_notification_server.h"

#include <QDBusConnection>
#include <QVariantMap>

namespace {

const QString interface = QStringLiteral("org.freedesktop.Notifications");

QString noticeText(const QList<QVariant>& args)
{
    const QStringList actions = args.value(5).toStringList();
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < actions.size(); i += 2)
        pairs << actions[i] + '=' + actions[i + 1];
    return QStringList{args.value(3).toString(), args.value(4).toString(), pairs.join(','),
                       QString::number(args.value(7).toInt())}
        .join('|');
}

}

QStringList FakeNotificationServer::calls() const
{
    QMutexLocker lock(&mutex);
    return noted;
}

QList<uint> FakeNotificationServer::open() const
{
    QMutexLocker lock(&mutex);
    return shown;
}

void FakeNotificationServer::closed(uint id, uint reason, const QDBusConnection& connection)
{
    if (!shown.removeOne(id))
        return;
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, QStringLiteral("NotificationClosed"));
    signal << id << reason;
    connection.send(signal);
}

bool FakeNotificationServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    QMutexLocker lock(&mutex);
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    if (member == QLatin1String("Notify") && args.size() == 8) {
        const uint replaced = args[1].toUInt();
        const uint id = replaced && shown.contains(replaced) ? replaced : ++lastId;
        if (!shown.contains(id))
            shown << id;
        noted << QStringLiteral("Notify %1 %2").arg(id).arg(noticeText(args));
        connection.send(message.createReply(QVariant::fromValue(id)));
    } else if (member == QLatin1String("CloseNotification") && args.size() == 1) {
        noted << QStringLiteral("CloseNotification %1").arg(args[0].toUInt());
        closed(args[0].toUInt(), 3, connection);
        connection.send(message.createReply());
    } else if (member == QLatin1String("GetCapabilities")) {
        connection.send(message.createReply(QStringList{"actions", "body"}));
    } else if (member == QLatin1String("GetServerInformation")) {
        connection.send(message.createReply(QVariantList{"fake", "corvala tests", "1", "1.2"}));
    } else if (message.interface() == testInterface && member == QLatin1String("Invoke") && args.size() == 2) {
        const uint id = args[0].toUInt();
        noted << QStringLiteral("ActionInvoked %1 %2").arg(id).arg(args[1].toString());
        // The notice stays, as a resident one does: withdrawing it is the caller's part.
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, QStringLiteral("ActionInvoked"));
        signal << id << args[1].toString();
        connection.send(signal);
        connection.send(message.createReply());
    } else {
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
    }
    return true;
}
