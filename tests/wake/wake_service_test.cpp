// The helper's service in this process, on a private bus with a stand-in
// polkit: what becomes of calls when polkit does not answer, and of a caller
// with too many calls waiting.
#include "fake_polkit.h"
#include "log_limiter.h"
#include "private_bus.h"
#include "wake_alarms.h"
#include "wake_service.h"

#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LimitStep {
    qint64 at;
    const char* kind;
    const char* shown;   // "" when left out
};

TEST(LogLimiterTest, OneLineOfAKindPerTenSecondsAndTheNextSaysHowManyWereLeftOut)
{
    qint64 now = 0;
    QStringList lines;
    LogLimiter limiter([&] { return now; }, [&](const QString& line) { lines << line; });
    const LimitStep steps[] = {
        {100, "busy", "busy"},
        {101, "busy", ""},
        {105, "busy", ""},
        {105, "polkit", "polkit"},
        {110, "busy", "busy (and 2 more like it in the last 10 s)"},
        {111, "busy", ""},
        {125, "busy", "busy (and 1 more like it in the last 15 s)"},
        {140, "busy", "busy"},
    };
    for (const LimitStep& step : steps) {
        now = step.at;
        lines.clear();
        limiter.line(QString::fromLatin1(step.kind), QString::fromLatin1(step.kind));
        EXPECT_EQ(lines, *step.shown ? QStringList{QString::fromLatin1(step.shown)} : QStringList{}) << step.at;
    }
}

constexpr qint64 now = 1'800'000'000;

class WakeServiceTest : public PrivateBusTest {
protected:
    void SetUp() override
    {
        serve(polkit, FakePolkit::path, FakePolkit::service);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        alarms = std::make_unique<WakeAlarms>(dir.filePath(QStringLiteral("state/wake-alarms")), dir.filePath(QStringLiteral("rtc")), now);
        QFile(dir.filePath(QStringLiteral("rtc"))).open(QIODevice::WriteOnly);
        WakeService::Limits limits;
        limits.polkitTimeoutMs = 1500;
        service = std::make_unique<WakeService>(*alarms, [] { return now; }, [this](const QString& line) { logLines << line; }, limits);
        ASSERT_TRUE(service->serve(QDBusConnection::connectToBus(bus.address, QStringLiteral("wake service"))));
        caller = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address, QStringLiteral("wake caller")));
        ASSERT_TRUE(caller->isConnected());
    }
    void TearDown() override
    {
        service.reset();
        caller.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("wake caller"));
        QDBusConnection::disconnectFromBus(QStringLiteral("wake service"));
        PrivateBusTest::TearDown();
    }

    QDBusPendingCall call(quint64 at)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(WakeService::serviceName, WakeService::objectPath,
                                                              WakeService::serviceName, QStringLiteral("SetWakeAlarm"));
        message << QVariant::fromValue(qulonglong(at));
        return caller->asyncCall(message, 20000);
    }
    static QString errorOf(const QDBusPendingCall& call) { return call.isError() ? call.error().name() : QStringLiteral("ok"); }

    QTemporaryDir dir;
    FakePolkit polkit;
    std::unique_ptr<WakeAlarms> alarms;
    std::unique_ptr<WakeService> service;
    std::unique_ptr<QDBusConnection> caller;
    QStringList logLines;
};

TEST_F(WakeServiceTest, ACheckPolkitLeavesUnansweredIsGivenUpAndTheCallersNextCallIsCheckedThen)
{
    polkit.answer(0, FakePolkit::Silent);
    QList<QDBusPendingCall> calls{call(now + 3600), call(now + 7200)};
    // One question at a time about this caller: the second call waits for the first's answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polkit.questions().isEmpty(); }, 5000));
    QTest::qWait(500);
    EXPECT_EQ(polkit.questions().size(), 1);

    polkit.answer(0, FakePolkit::Authorised);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls[0].isFinished() && calls[1].isFinished(); }, 10000));
    EXPECT_EQ(errorOf(calls[0]), QStringLiteral("org.corvala.Wake1.Error.AuthorityUnavailable"));
    EXPECT_EQ(errorOf(calls[1]), QStringLiteral("ok"));
    EXPECT_EQ(alarms->times().value(0), now + 7200);
    EXPECT_EQ(logLines.filter("polkit cannot be asked").size(), 1) << logLines.join('\n').toStdString();
}

TEST_F(WakeServiceTest, ACallerWithAllItsCallsWaitingIsRefusedAtOnce)
{
    polkit.answer(0, FakePolkit::Silent);
    QList<QDBusPendingCall> calls;
    // One in polkit's hands, eight waiting, three too many: a line for the three.
    for (int i = 0; i < 12; ++i)
        calls << call(now + 3600 + i);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls[11].isFinished(); }, 5000));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(calls[i].isFinished() && errorOf(calls[i]) == QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"), i >= 9) << i;
    EXPECT_EQ(logLines.filter("is refused").size(), 1) << logLines.join('\n').toStdString();
    EXPECT_TRUE(logLines.filter("is refused").first().contains("uid 0")) << logLines.join('\n').toStdString();
    EXPECT_EQ(polkit.questions().size(), 1);
}

}
