#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <utility>

// The desktop's notifications: a notice with a title, a text and actions,
// withdrawn by its shower or dismissed by the user. A notice is known by a
// handle of the shower's own, given at once, so that showing never waits for
// the desktop; one that the desktop cannot show is simply never seen.
class Notifications : public QObject {
    Q_OBJECT

public:
    struct Notice {
        QString title;
        QString text;
        QList<std::pair<QString, QString>> actions;   // key, caption
        bool untilWithdrawn = false;                   // no time-out of the desktop's
    };

    // The handle, never 0.
    virtual int show(const Notice& notice) = 0;
    // Withdraws a notice; one already gone is no fault.
    virtual void withdraw(int handle) = 0;

Q_SIGNALS:
    // The user chose the action `key` of a shown notice.
    void actionInvoked(int handle, const QString& key);
};
