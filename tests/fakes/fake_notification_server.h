#pragma once

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QStringList>

// Answers as a desktop's notification server (org.freedesktop.Notifications)
// does, and notes each call: "Notify <id> <title>|<text>|<key>=<caption>,...|<timeout>",
// "CloseNotification <id>", and "ActionInvoked <id> <key>" for what it was
// told to send back by a call of its own, org.corvala.test.Notifications.Invoke(u id, s key),
// after which the notice stays until it is withdrawn.
// It runs on a private bus only.
class FakeNotificationServer : public QDBusVirtualObject {
public:
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString testInterface = QStringLiteral("org.corvala.test.Notifications");

    QStringList calls() const;
    // The ids shown and not closed, in order.
    QList<uint> open() const;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void closed(uint id, uint reason, const QDBusConnection& connection);

    mutable QMutex mutex;   // the bus delivers on the server's thread
    QStringList noted;
    QList<uint> shown;
    uint lastId = 0;
};
