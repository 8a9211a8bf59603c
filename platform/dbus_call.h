#pragma once

// Method calls over D-Bus for the services of this folder that speak it.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

// An empty address means `standard`, the session or the system bus; any other
// is a bus of its own, as a test's private one.
QDBusConnection busAt(QDBusConnection::BusType standard, const QString& address);

// The call's reply or error, waited for at most a few seconds.
QDBusMessage callMethod(QDBusConnection::BusType standard, const QString& address, const QString& service,
                        const QString& path, const QString& interface, const QString& method,
                        const QVariantList& args = {});
