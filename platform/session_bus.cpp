#include "session_bus.h"

QDBusConnection sessionBusAt(const QString& address, const char* side)
{
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, QString::fromLatin1(side) + QLatin1Char(' ') + address);
}
