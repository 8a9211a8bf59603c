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
    static WakeAnswer set(WakeHelperAlarm& alarm, quint64 at)
    {
        std::optional<WakeAnswer> answer;
        alarm.set(at, [&](const WakeAnswer& given) { answer = given; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        return answer.value_or(WakeAnswer{WakeAnswer::Failed, QStringLiteral("no answer"), {}});
    }

    FakeWakeHelper helper;
};

struct ErrorCase {
    const char* error;
    WakeAnswer::Kind kind;
};

class WakeHelperErrors : public WakeHelperAlarmTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(WakeHelperErrors, OnlyPolkitsNoOrARefusedTimeIsFinal)
{
    WakeHelperAlarm alarm(bus.address);
    helper.error = QString::fromLatin1(GetParam().error);
    const WakeAnswer answer = set(alarm, 1'750'000'000);
    EXPECT_EQ(answer.kind, GetParam().kind);
    if (!helper.error.isEmpty()) {
        EXPECT_EQ(answer.text(), helper.error + QStringLiteral(": polkit refuses it"));
    }
    EXPECT_EQ(helper.asked(), QList<quint64>{1'750'000'000});
}

INSTANTIATE_TEST_SUITE_P(Errors, WakeHelperErrors, testing::Values(
    ErrorCase{"", WakeAnswer::Taken},
    ErrorCase{"org.corvala.Wake1.Error.NotAuthorized", WakeAnswer::Refused},
    ErrorCase{"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", WakeAnswer::Refused},
    ErrorCase{"org.freedesktop.DBus.Error.InvalidArgs", WakeAnswer::Refused},
    ErrorCase{"org.corvala.Wake1.Error.AuthorityUnavailable", WakeAnswer::Failed},
    ErrorCase{"org.freedesktop.DBus.Error.LimitsExceeded", WakeAnswer::Failed},
    ErrorCase{"org.freedesktop.DBus.Error.Failed", WakeAnswer::Failed}),
    [](const auto& info) {
        const QString name = QString::fromLatin1(info.param.error).section('.', -1);
        return name.isEmpty() ? std::string("Taken") : name.toStdString();
    });

TEST_F(WakeHelperAlarmTest, NoHelperOrNoBusIsAFailureAndABusThatComesBackIsReached)
{
    server.reset();
    WakeHelperAlarm onTheBus(bus.address);
    const WakeAnswer noHelper = set(onTheBus, 1'750'000'000);
    EXPECT_EQ(noHelper.kind, WakeAnswer::Failed);
    EXPECT_EQ(noHelper.error, QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));

    QTemporaryDir folder;
    const QString later = QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus"));
    WakeHelperAlarm noBus(later);
    const WakeAnswer noBusYet = set(noBus, 1'750'000'000);
    EXPECT_EQ(noBusYet.kind, WakeAnswer::Failed);
    EXPECT_EQ(noBusYet.error, QStringLiteral("no system bus"));

    // The bus comes up at that address, with the helper on it.
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {"--config-file=" CORVALA_PRIVATE_BUS_CONFIG, "--nofork", "--address=" + later,
                                                 "--print-address=1"});
    ASSERT_TRUE(daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000));
    FakeWakeHelper laterHelper;
    ServerThread laterServer(later, laterHelper, QStringLiteral("/org/corvala/Wake1"), QStringLiteral("org.corvala.Wake1"));
    ASSERT_TRUE(laterServer.startServing());
    EXPECT_EQ(set(noBus, 1'750'000'000).kind, WakeAnswer::Taken);
    EXPECT_EQ(laterHelper.asked(), QList<quint64>{1'750'000'000});
    daemon.terminate();
    daemon.waitForFinished(5000);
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
