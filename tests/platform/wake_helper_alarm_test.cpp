#include "logind_resume_watch.h"
#include "private_bus.h"
#include "wake_helper_alarm.h"

#include <QDBusMessage>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>

namespace {

// The wake helper's one method: takes a time, or refuses it with `error`.
class FakeWakeHelper : public QDBusVirtualObject {
public:
    QString error;
    QList<quint64> asked() const
    {
        QMutexLocker lock(&mutex);
        return noted;
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        {
            QMutexLocker lock(&mutex);
            noted << message.arguments().value(0).toULongLong();
        }
        connection.send(error.isEmpty() ? message.createReply()
                                        : message.createErrorReply(error, QStringLiteral("polkit refuses it")));
        return true;
    }

private:
    mutable QMutex mutex;   // the bus delivers on the server's thread
    QList<quint64> noted;
};

class WakeHelperAlarmTest : public PrivateBusTest {
protected:
    void SetUp() override { serve(helper, QStringLiteral("/org/corvala/Wake1"), QStringLiteral("org.corvala.Wake1")); }

    // The answer, waited for in the event loop.
    std::optional<QString> set(WakeHelperAlarm& alarm, quint64 at)
    {
        bool answered = false;
        std::optional<QString> refusal;
        alarm.set(at, [&](const std::optional<QString>& given) {
            answered = true;
            refusal = given;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
        return refusal;
    }

    FakeWakeHelper helper;
};

TEST_F(WakeHelperAlarmTest, TheTimeGoesToTheHelperAndARefusalComesBackWithItsReason)
{
    WakeHelperAlarm alarm(bus.address);
    EXPECT_EQ(set(alarm, 1'750'000'000), std::nullopt);
    helper.error = QStringLiteral("org.corvala.Wake1.Error.NotAuthorized");
    EXPECT_EQ(set(alarm, 0), QStringLiteral("org.corvala.Wake1.Error.NotAuthorized: polkit refuses it"));
    EXPECT_EQ(helper.asked(), (QList<quint64>{1'750'000'000, 0}));
}

TEST_F(WakeHelperAlarmTest, NoHelperOrNoBusIsARefusal)
{
    server.reset();
    WakeHelperAlarm onTheBus(bus.address);
    EXPECT_TRUE(set(onTheBus, 1'750'000'000).value_or(QString()).startsWith("org.freedesktop.DBus.Error.ServiceUnknown"));
    WakeHelperAlarm noBus(QStringLiteral("unix:path=/nonexistent/corvala-test-bus"));
    EXPECT_TRUE(set(noBus, 1'750'000'000).value_or(QString()).startsWith("no system bus"));
}

TEST(LogindResumeWatchTest, OnlyTheEndOfASleepFromLogindIsAResume)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    LogindResumeWatch watch(bus.address);
    ASSERT_TRUE(watch.listening());
    QSignalSpy resumed(&watch, &LogindResumeWatch::resumed);

    auto prepareForSleep = [](QDBusConnection& from, bool starting) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << starting;
        from.send(signal);
    };
    {
        // From a connection that is not logind: nothing.
        QDBusConnection other = QDBusConnection::connectToBus(bus.address, QStringLiteral("not logind"));
        prepareForSleep(other, false);
        QTest::qWait(200);
        EXPECT_EQ(resumed.count(), 0);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("not logind"));
    {
        QDBusConnection logind = QDBusConnection::connectToBus(bus.address, QStringLiteral("logind"));
        ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        // Let the watch learn the name's new owner.
        QTest::qWait(200);
        prepareForSleep(logind, true);
        prepareForSleep(logind, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return resumed.count() == 1; }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(resumed.count(), 1);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
}

}
