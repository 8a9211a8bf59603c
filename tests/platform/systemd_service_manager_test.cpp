#include "private_bus.h"
#include "systemd_service_manager.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMutex>
#include <gtest/gtest.h>

namespace {

// Answers as the user manager does for one installed unit, "corvala.service".
class FakeSystemd : public QDBusVirtualObject {
public:
    QString activeState = QStringLiteral("active");
    QStringList calls;
    QMutex mutex;   // the bus may deliver on its own thread

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QMutexLocker lock(&mutex);
        const QString member = message.member();
        const QVariantList args = message.arguments();
        calls << member + ' ' + (args.isEmpty() ? QString() : args.first().toString());
        QVariant answer;
        if (member == QLatin1String("LoadUnit")) {
            const QString name = args.value(0).toString();
            answer = QVariant::fromValue(QDBusObjectPath("/org/freedesktop/systemd1/unit/" + QString(name).replace('.', '_')));
        } else if (member == QLatin1String("StartUnit") || member == QLatin1String("StopUnit")) {
            answer = QVariant::fromValue(QDBusObjectPath("/org/freedesktop/systemd1/job/1"));
        } else if (member == QLatin1String("Get")) {
            const bool installed = message.path().endsWith(QLatin1String("corvala_service"));
            const QString property = args.value(1).toString();
            const QString value = property == QLatin1String("LoadState") ? (installed ? "loaded" : "not-found") : activeState;
            answer = QVariant::fromValue(QDBusVariant(value));
        } else {
            return false;
        }
        connection.send(message.createReply(answer));
        return true;
    }
};

class SystemdServiceManagerTest : public PrivateBusTest {
protected:
    void SetUp() override { serve(systemd, "/org/freedesktop/systemd1", "org.freedesktop.systemd1"); }

    QStringList calls()
    {
        QMutexLocker lock(&systemd.mutex);
        return systemd.calls;
    }

    FakeSystemd systemd;
};

TEST_F(SystemdServiceManagerTest, OpensTheInstalledUnitAndStopsAndStartsIt)
{
    SystemdServiceManager manager("corvala.service", bus.address);
    ASSERT_TRUE(manager.openManager());
    ASSERT_TRUE(manager.openService());
    EXPECT_EQ(manager.queryState(), ServiceState::Running);
    EXPECT_TRUE(manager.stop());
    EXPECT_TRUE(manager.start());
    EXPECT_TRUE(calls().contains("StopUnit corvala.service"));
    EXPECT_TRUE(calls().contains("StartUnit corvala.service"));
}

TEST_F(SystemdServiceManagerTest, ReportsTheUnitsStateAndRefusesToStopAStoppedOne)
{
    SystemdServiceManager manager("corvala.service", bus.address);
    ASSERT_TRUE(manager.openManager() && manager.openService());
    const std::pair<const char*, ServiceState> cases[] = {
        {"active", ServiceState::Running},          {"activating", ServiceState::StartPending},
        {"deactivating", ServiceState::StopPending}, {"inactive", ServiceState::Stopped},
        {"failed", ServiceState::Stopped},
    };
    for (const auto& [text, state] : cases) {
        {
            QMutexLocker lock(&systemd.mutex);
            systemd.activeState = QString::fromLatin1(text);
        }
        EXPECT_EQ(manager.queryState(), state) << text;
    }
    EXPECT_FALSE(manager.stop());
    EXPECT_FALSE(calls().contains("StopUnit corvala.service"));
}

TEST_F(SystemdServiceManagerTest, UnitWithoutAUnitFileDoesNotOpen)
{
    SystemdServiceManager manager("other.service", bus.address);
    ASSERT_TRUE(manager.openManager());
    EXPECT_FALSE(manager.openService());
    EXPECT_FALSE(manager.start());
    EXPECT_EQ(manager.queryState(), std::nullopt);
}

TEST(SystemdServiceManager, NoManagerOnTheBusOrNoBusDoesNotOpen)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus empty;
    EXPECT_FALSE(SystemdServiceManager("corvala.service", empty.address).openManager());
    EXPECT_FALSE(SystemdServiceManager("corvala.service", "unix:path=/nonexistent/bus").openManager());
}

}
