#pragma once

// Calls to logind on the system bus, for the classes of this folder that use it.

#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace logind {

inline const QString service = QStringLiteral("org.freedesktop.login1");
inline const QString managerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");

// An empty address is the system bus, which DBUS_SYSTEM_BUS_ADDRESS may name.
QDBusMessage call(const QString& busAddress, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& args = {});
QDBusMessage callManager(const QString& busAddress, const QString& method, const QVariantList& args = {});
// A property of one of logind's objects, as its variant; an error reply when it cannot be read.
QDBusMessage property(const QString& busAddress, const QString& path, const QString& interface, const QString& name);

bool succeeded(const QDBusMessage& reply);
// logind's answer in words: the error's name and message.
QString errorText(const QDBusMessage& reply);

}
