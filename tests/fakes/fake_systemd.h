#pragma once

// A private message bus and a fake systemd user manager on it: nothing in a
// test reaches the machine's real buses or its real manager.

#include "private_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <memory>

// Answers as the user manager does for one installed unit, "corvala.service",
// and records each call as "Method first-argument" ("StartTransientUnit" also
// with the PIDs it was given).
class FakeSystemd : public QDBusVirtualObject {
public:
    QString activeState = QStringLiteral("active");
    QStringList environment;   // the manager's Environment property
    // When set, the Environment property is this file's lines at each read,
    // as a desktop's login adds to the manager's while it runs.
    QString environmentFile;
    bool installed = true;     // corvala.service has a unit file; EnableUnitFiles makes it so
    QString unitFileState = QStringLiteral("enabled");
    QStringList calls;
    QMutex mutex;   // the bus may deliver on its own thread

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QMutexLocker lock(&mutex);
        const QString member = message.member();
        const QVariantList args = message.arguments();
        QVariant answer;
        QString call = member + ' ' + firstArgument(args);
        if (member == QLatin1String("LoadUnit")) {
            const QString name = args.value(0).toString();
            answer = QVariant::fromValue(QDBusObjectPath("/org/freedesktop/systemd1/unit/" + QString(name).replace('.', '_')));
        } else if (member.endsWith(QLatin1String("Unit"))) {   // Start, Stop, Restart, StartTransient
            if (member == QLatin1String("StartTransientUnit"))
                call += " PIDs=" + pidsOf(args.value(2));
            answer = QVariant::fromValue(QDBusObjectPath("/org/freedesktop/systemd1/job/1"));
        } else if (member == QLatin1String("EnableUnitFiles")) {
            installed = true;
            unitFileState = QStringLiteral("enabled");
        } else if (member == QLatin1String("DisableUnitFiles")) {
            unitFileState = QStringLiteral("disabled");
        } else if (member == QLatin1String("Reload") || member == QLatin1String("Ping")) {
        } else if (member == QLatin1String("Get")) {
            const bool known = installed && message.path().endsWith(QLatin1String("corvala_service"));
            const QString property = args.value(1).toString();
            if (property == QLatin1String("Environment")) {
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(currentEnvironment()))));
                return true;
            }
            const QString value = property == QLatin1String("LoadState") ? (known ? "loaded" : "not-found")
                : property == QLatin1String("UnitFileState")           ? unitFileState
                                                                       : activeState;
            answer = QVariant::fromValue(QDBusVariant(value));
        } else {
            return false;
        }
        if (member != QLatin1String("Get") && member != QLatin1String("Ping"))
            calls << call.trimmed();
        connection.send(answer.isValid() ? message.createReply(answer) : message.createReply());
        return true;
    }

private:
    QStringList currentEnvironment() const
    {
        if (environmentFile.isEmpty())
            return environment;
        QFile file(environmentFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    static QString firstArgument(const QVariantList& args)
    {
        if (args.isEmpty())
            return {};
        const QVariant& first = args.first();
        if (first.canConvert<QDBusArgument>())
            return qdbus_cast<QStringList>(first.value<QDBusArgument>()).join(',');
        return first.metaType() == QMetaType::fromType<QStringList>() ? first.toStringList().join(',') : first.toString();
    }

    // The "PIDs" entry of an a(sv) property list.
    static QString pidsOf(const QVariant& properties)
    {
        const QDBusArgument list = properties.value<QDBusArgument>();
        QStringList pids;
        list.beginArray();
        while (!list.atEnd()) {
            QString name;
            QDBusVariant value;
            list.beginStructure();
            list >> name >> value;
            list.endStructure();
            if (name == QLatin1String("PIDs"))
                for (uint pid : qdbus_cast<QList<uint>>(value.variant().value<QDBusArgument>()))
                    pids << QString::number(pid);
        }
        list.endArray();
        return pids.join(',');
    }
};

// A test's bus with the fake manager serving on it.
class FakeSystemdOnPrivateBus {
public:
    PrivateBus bus;
    FakeSystemd systemd;
    std::unique_ptr<ServerThread> server;

    bool start()
    {
        if (bus.address.isEmpty())
            return false;
        server = std::make_unique<ServerThread>(bus.address, systemd, QStringLiteral("/org/freedesktop/systemd1"),
                                                QStringLiteral("org.freedesktop.systemd1"));
        return server->startServing();
    }
    QStringList calls()
    {
        QMutexLocker lock(&systemd.mutex);
        return systemd.calls;
    }
    void setInstalled(bool installed, const QString& unitFileState)
    {
        QMutexLocker lock(&systemd.mutex);
        systemd.installed = installed;
        systemd.unitFileState = unitFileState;
    }
    void setEnvironment(const QStringList& lines)
    {
        QMutexLocker lock(&systemd.mutex);
        systemd.environment = lines;
    }
    void setActiveState(const QString& state)
    {
        QMutexLocker lock(&systemd.mutex);
        systemd.activeState = state;
    }
};
