#pragma once

#include "notifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>
#include <memory>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// Notifications through the desktop's notification server,
// org.freedesktop.Notifications on the session bus. Calls do not wait for
// the answer. A notice that no server showed (none ran, or its start
// failed), or whose server has gone since, is sent again when a server
// appears on the bus, until it is withdrawn; the first failure of a run of
// them is written to the standard error. Whatever is shown when the object
// goes is withdrawn then; with a record file, also what an earlier process
// that died left shown, once `follow` is called.
class DesktopNotifications : public Notifications {
    Q_OBJECT

public:
    // An empty address means the session bus.
    explicit DesktopNotifications(const QString& busAddress = {}, const QString& recordFile = {});
    ~DesktopNotifications() override;

    // Follows the server, its signals and its coming and going, and withdraws
    // what an earlier process left shown. The player does it once its window
    // is on the screen; the first `show` does it if it was not done yet.
    void follow();

    int show(const Notice& notice) override;
    void withdraw(int handle) override;

private Q_SLOTS:
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);

private:
    void send(int handle);
    void shown(int handle, QDBusPendingCallWatcher* answer);
    void serverChanged(const QString& newOwner);
    void close(uint id);
    void withdrawLeftOvers();
    void record(uint id);
    void unrecord(uint id);

    QDBusConnection bus;
    std::unique_ptr<QDBusServiceWatcher> servers;
    int lastHandle = 0;
    QHash<int, Notice> kept;        // shown and neither withdrawn nor closed by the desktop
    QHash<int, uint> serverIds;     // shown notices
    QSet<int> pending;              // sent, the server's id not yet known
    QSet<int> withdrawnEarly;       // withdrawn before the id came
    QSet<int> unsent;               // to be sent again when a server appears
    // Actions the server sent before its answer to Notify was read, by its id.
    QHash<uint, QString> earlyActions;
    bool failing = false;
    QString recordFile;
};
