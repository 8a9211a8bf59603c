#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

// Calls to the systemd user manager, which answers on the user's session bus;
// a test names a private bus instead. Internal to the platform layer.
class SystemdBus {
public:
    explicit SystemdBus(QString address = {});

    QDBusConnection connection() const;
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args) const;
    // A method of org.freedesktop.systemd1.Manager.
    QDBusMessage callManager(const QString& method, const QVariantList& args) const;
    // True when something answers as the manager.
    bool reachable() const;

private:
    QString address;
};
