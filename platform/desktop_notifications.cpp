#include "desktop_notifications.h"

#include "dbus_call.h"
#include "notice_record.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>
#include <QtDebug>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage call(const QString& method, const QVariantList& args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return message;
}

}

DesktopNotifications::DesktopNotifications(const QString& busAddress, const QString& recordFile)
    : bus(busAt(QDBusConnection::SessionBus, busAddress)), recordFile(recordFile)
{
}

void DesktopNotifications::follow()
{
    if (servers)
        return;
    servers = std::make_unique<QDBusServiceWatcher>(service, bus, QDBusServiceWatcher::WatchForOwnerChange);
    withdrawLeftOvers();
    // From whichever connection owns the name now or later.
    bus.connect(QString(), path, interface, QStringLiteral("ActionInvoked"), this,
                SLOT(ActionInvoked(uint, QString)));
    bus.connect(QString(), path, interface, QStringLiteral("NotificationClosed"), this,
                SLOT(NotificationClosed(uint, uint)));
    connect(servers.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { serverChanged(newOwner); });
}

DesktopNotifications::~DesktopNotifications()
{
    // The process may end right after: these calls are sent before it does.
    for (const uint id : std::as_const(serverIds)) {
        bus.call(call(QStringLiteral("CloseNotification"), {id}), QDBus::Block, 1000);
        unrecord(id);
    }
}

int DesktopNotifications::show(const Notice& notice)
{
    follow();
    const int handle = ++lastHandle;
    kept.insert(handle, notice);
    send(handle);
    return handle;
}

void DesktopNotifications::send(int handle)
{
    const auto found = kept.constFind(handle);
    if (found == kept.cend())
        return;
    const Notice& notice = *found;
    QStringList actions;
    for (const auto& [key, caption] : notice.actions)
        actions << key << caption;
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("corvala")}};
    const int expireMs = notice.untilWithdrawn ? 0 : -1;
    const QVariantList args{QStringLiteral("Corvala"), uint(0), QStringLiteral("corvala"), notice.title,
                            notice.text, actions, hints, expireMs};
    unsent.remove(handle);
    pending.insert(handle);
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(call(QStringLiteral("Notify"), args)), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, handle, answer] { shown(handle, answer); });
}

void DesktopNotifications::shown(int handle, QDBusPendingCallWatcher* answer)
{
    answer->deleteLater();
    pending.remove(handle);
    const QDBusPendingReply<uint> reply = *answer;
    if (reply.isError()) {
        if (!withdrawnEarly.remove(handle))
            unsent.insert(handle);
        if (!failing)
            qWarning().noquote() << "no notification shown:" << reply.error().message();
        failing = true;
        return;
    }
    failing = false;
    const uint id = reply.value();
    const QString earlyAction = earlyActions.take(id);
    if (pending.isEmpty())
        earlyActions.clear();
    if (withdrawnEarly.remove(handle)) {
        close(id);
        return;
    }
    serverIds.insert(handle, id);
    record(id);
    if (!earlyAction.isNull())
        emit actionInvoked(handle, earlyAction);
}

void DesktopNotifications::serverChanged(const QString& newOwner)
{
    // The notices a server showed go with it.
    for (auto it = serverIds.cbegin(); it != serverIds.cend(); ++it) {
        unsent.insert(it.key());
        unrecord(it.value());
    }
    serverIds.clear();
    if (newOwner.isEmpty() || unsent.isEmpty())
        return;
    qInfo().noquote() << "a notification server appeared:" << unsent.size() << "notice(s) sent again";
    const QList<int> again = unsent.values();
    for (int handle : again)
        send(handle);
}

void DesktopNotifications::withdraw(int handle)
{
    kept.remove(handle);
    unsent.remove(handle);
    if (pending.contains(handle)) {
        withdrawnEarly.insert(handle);
        return;
    }
    const auto found = serverIds.constFind(handle);
    if (found == serverIds.cend())
        return;
    close(*found);
    serverIds.erase(found);
}

void DesktopNotifications::close(uint id)
{
    bus.asyncCall(call(QStringLiteral("CloseNotification"), {id}));
    unrecord(id);
}

void DesktopNotifications::withdrawLeftOvers()
{
    if (recordFile.isEmpty())
        return;
    const QList<NoticeRecord::Entry> entries = NoticeRecord::read(recordFile);
    if (entries.isEmpty())
        return;
    const QString server = bus.interface() ? bus.interface()->serviceOwner(service).value() : QString();
    QList<NoticeRecord::Entry> alive;
    for (const NoticeRecord::Entry& entry : entries) {
        if (NoticeRecord::running(entry.pid)) {
            alive << entry;
        } else if (entry.server == server) {
            // The server that showed it runs still: the notice does too.
            bus.asyncCall(call(QStringLiteral("CloseNotification"), {entry.id}));
        }
    }
    NoticeRecord::write(recordFile, alive);
}

void DesktopNotifications::record(uint id)
{
    if (recordFile.isEmpty() || !bus.interface())
        return;
    const QString server = bus.interface()->serviceOwner(service).value();
    if (server.isEmpty())
        return;
    QList<NoticeRecord::Entry> entries = NoticeRecord::read(recordFile);
    entries << NoticeRecord::Entry{QCoreApplication::applicationPid(), server, id};
    NoticeRecord::write(recordFile, entries);
}

void DesktopNotifications::unrecord(uint id)
{
    if (recordFile.isEmpty())
        return;
    QList<NoticeRecord::Entry> entries = NoticeRecord::read(recordFile);
    const qint64 own = QCoreApplication::applicationPid();
    const qsizetype before = entries.size();
    entries.removeIf([&](const NoticeRecord::Entry& entry) { return entry.pid == own && entry.id == id; });
    if (entries.size() != before)
        NoticeRecord::write(recordFile, entries);
}

void DesktopNotifications::ActionInvoked(uint id, const QString& key)
{
    for (auto it = serverIds.cbegin(); it != serverIds.cend(); ++it)
        if (it.value() == id) {
            emit actionInvoked(it.key(), key);
            return;
        }
    // The signal can overtake the answer that names the id.
    if (!pending.isEmpty())
        earlyActions.insert(id, key);
}

void DesktopNotifications::NotificationClosed(uint id, uint)
{
    for (auto it = serverIds.begin(); it != serverIds.end(); ++it)
        if (it.value() == id) {
            kept.remove(it.key());
            serverIds.erase(it);
            unrecord(id);
            return;
        }
}
