#include "session_bus.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QMetaType>

namespace {

// Qt D-Bus registers the types of its replies lazily, on its own thread, while
// the first blocking call waits on this one: a reply that comes in meanwhile
// is copied as an "invalid type" and a warning is printed. Registered here,
// before any connection exists, they are known on every thread.
void registerReplyTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<QDBusMessage>();
        qRegisterMetaType<QDBusError>();
        return true;
    }();
    Q_UNUSED(registered);
}

}

QDBusConnection busConnection(QDBusConnection::BusType standard, const QString& address, const QString& name)
{
    registerReplyTypes();
    if (address.isEmpty())
        return standard == QDBusConnection::SystemBus ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, name);
}

QDBusConnection sessionBusAt(const QString& address, const char* side)
{
    return busConnection(QDBusConnection::SessionBus, address, QString::fromLatin1(side) + QLatin1Char(' ') + address);
}
