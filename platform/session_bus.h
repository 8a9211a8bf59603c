#pragma once

#include <QDBusConnection>
#include <QString>

// The session bus, or a test's private bus at `address`. Internal to the
// platform layer. Each side keeps a connection of its own to a private bus,
// so that a test holding both talks through the bus as two programs do.
QDBusConnection sessionBusAt(const QString& address, const char* side);
