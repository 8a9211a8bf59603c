#pragma once

#include "notifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

class QDBusPendingCallWatcher;

// Notifications through the desktop's notification server,
// org.freedesktop.Notifications on the session bus. Calls do not wait for
// the answer. With no server the notices are lost, and the first failure of
// a run of them is written to the standard error. Whatever is shown when the
// object goes is withdrawn then; with a record file, also what an earlier
// process that died left shown.
class DesktopNotifications : public Notifications {
    Q_OBJECT

public:
    // An empty address means the session bus.
    explicit DesktopNotifications(const QString& busAddress = {}, const QString& recordFile = {});
    ~DesktopNotifications() override;

    int show(const Notice& notice) override;
    void withdraw(int handle) override;

private Q_SLOTS:
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);

private:
    void shown(int handle, QDBusPendingCallWatcher* answer);
    void close(uint id);
    void withdrawLeftOvers();
    void record(uint id);
    void unrecord(uint id);

    QDBusConnection bus;
    int lastHandle = 0;
    QHash<int, uint> serverIds;     // shown notices
    QSet<int> pending;              // sent, the server's id not yet known
    QSet<int> withdrawnEarly;       // withdrawn before the id came
    // Actions the server sent before its answer to Notify was read, by its id.
    QHash<uint, QString> earlyActions;
    bool failing = false;
    QString recordFile;
};
