#include "systemd_user_manager.h"

#include "app_error.h"
#include "systemd_bus.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace {

// A unit property as StartTransientUnit takes it: (sv).
struct UnitProperty {
    QString name;
    QDBusVariant value;
};

// An auxiliary unit: (sa(sv)); the scope has none, but the call takes the list.
struct AuxiliaryUnit {
    QString name;
    QList<UnitProperty> properties;
};

}

Q_DECLARE_METATYPE(UnitProperty)
Q_DECLARE_METATYPE(AuxiliaryUnit)

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const UnitProperty& property)
{
    out.beginStructure();
    out << property.name << property.value;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, UnitProperty& property)
{
    in.beginStructure();
    in >> property.name >> property.value;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const AuxiliaryUnit& unit)
{
    out.beginStructure();
    out << unit.name << unit.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, AuxiliaryUnit& unit)
{
    in.beginStructure();
    in >> unit.name >> unit.properties;
    in.endStructure();
    return in;
}

void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<UnitProperty>();
        qDBusRegisterMetaType<QList<UnitProperty>>();
        qDBusRegisterMetaType<AuxiliaryUnit>();
        qDBusRegisterMetaType<QList<AuxiliaryUnit>>();
        return true;
    }();
    Q_UNUSED(registered);
}

}

SystemdUserManager::SystemdUserManager(QString busAddress) : busAddress(std::move(busAddress)) {}

bool SystemdUserManager::reachable() const
{
    return SystemdBus(busAddress).reachable();
}

std::optional<QStringList> SystemdUserManager::environment() const
{
    const QDBusMessage reply = SystemdBus(busAddress).call(
        QStringLiteral("/org/freedesktop/systemd1"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), {QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("Environment")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>());
    return value.toStringList();
}

void SystemdUserManager::callManager(const QString& method, const QVariantList& args) const
{
    const QDBusMessage reply = SystemdBus(busAddress).callManager(method, args);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw AppError(QStringLiteral("%1: %2").arg(method, reply.errorMessage()));
}

void SystemdUserManager::reload() const { callManager(QStringLiteral("Reload"), {}); }

void SystemdUserManager::enableUnitFile(const QString& unit) const
{
    // Not for this boot only, and replacing a link that points elsewhere.
    callManager(QStringLiteral("EnableUnitFiles"), {QStringList{unit}, false, true});
}

void SystemdUserManager::disableUnitFile(const QString& unit) const
{
    callManager(QStringLiteral("DisableUnitFiles"), {QStringList{unit}, false});
}

void SystemdUserManager::startUnit(const QString& unit) const
{
    callManager(QStringLiteral("StartUnit"), {unit, QStringLiteral("replace")});
}

void SystemdUserManager::restartUnit(const QString& unit) const
{
    callManager(QStringLiteral("RestartUnit"), {unit, QStringLiteral("replace")});
}

void SystemdUserManager::stopUnit(const QString& unit) const
{
    callManager(QStringLiteral("StopUnit"), {unit, QStringLiteral("replace")});
}

void SystemdUserManager::startTransientScope(const QString& scope, qint64 pid, const QString& description) const
{
    registerTypes();
    const QList<UnitProperty> properties{
        {QStringLiteral("PIDs"), QDBusVariant(QVariant::fromValue(QList<uint>{uint(pid)}))},
        {QStringLiteral("Description"), QDBusVariant(description)},
        // Its end leaves nothing behind to be cleaned up by hand.
        {QStringLiteral("CollectMode"), QDBusVariant(QStringLiteral("inactive-or-failed"))},
    };
    callManager(QStringLiteral("StartTransientUnit"),
                {scope, QStringLiteral("fail"), QVariant::fromValue(properties),
                 QVariant::fromValue(QList<AuxiliaryUnit>{})});
}
