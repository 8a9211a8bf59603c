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
