#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

// polkit's answer for a caller on the system bus and an action, asked without
// any interaction: nobody is prompted for a password.
struct PolkitAnswer {
    enum Kind { Authorised, Refused, InteractionRequired, Failed };
    Kind kind;
    // polkit's error when it could not be asked.
    QString reason;
};

// Asks org.freedesktop.PolicyKit1 on `bus` about `busName` and calls `done`
// with the answer, later, from the event loop: Failed when polkit has not
// answered within `timeoutMs`. Nothing is called once `owner` is gone.
void checkAuthorization(const QDBusConnection& bus, const QString& busName, const QString& action, int timeoutMs,
                        QObject* owner, std::function<void(const PolkitAnswer&)> done);
