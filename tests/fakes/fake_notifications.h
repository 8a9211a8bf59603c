#pragma once

#include "notifications.h"

#include <QMap>

// Notices kept in a list; the test plays the user's part with `invoke`.
class FakeNotifications : public Notifications {
public:
    QMap<int, Notice> open;    // shown and not withdrawn, by handle
    QList<Notice> shownAll;    // every notice shown, in order
    int lastHandle = 0;

    int show(const Notice& notice) override
    {
        open.insert(++lastHandle, notice);
        shownAll << notice;
        return lastHandle;
    }
    void withdraw(int handle) override { open.remove(handle); }

    // The user picks `key` on the notice, which the desktop then closes.
    void invoke(int handle, const QString& key)
    {
        open.remove(handle);
        emit actionInvoked(handle, key);
    }
};
