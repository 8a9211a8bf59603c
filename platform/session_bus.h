#pragma once

#include <QDBusConnection>
#include <QString>

// The standard bus, or a test's private bus at `address` under a connection
// of its own named `name`. Internal to the platform layer: every connection
// of the programs is made here.
QDBusConnection busConnection(QDBusConnection::BusType standard, const QString& address, const QString& name);

// The session bus, or a test's private bus at `address`. Each side keeps a
// connection of its own to a private bus, so that a test holding both talks
// through the bus as two programs do.
QDBusConnection sessionBusAt(const QString& address, const char* side);

// Qt's own users of the session bus (the accessibility bridge, at the first
// widget shown) take Qt's default connection, which libdbus, given no
// address, tries to get by forking the whole process to run dbus-launch.
// Where no bus can be found that way, this makes that connection at once,
// unconnected and without the fork, so that they find it made. The
// environment is as it was afterwards: programs started later look for a
// bus themselves. Called once the application object exists.
void settleUnreachableSessionBus();
