#include "case_name.h"
#include "companion_loop.h"
#include "scheduler_fixture.h"
#include "wake_note.h"
#include "wake_request.h"

namespace {

const QDateTime noon = QDateTime::fromSecsSinceEpoch(1750000000, Qt::UTC);

struct WakeCase {
    const char* what;
    std::optional<qint64> dueIn;   // seconds after noon; none: nothing falls due
    quint64 expected;
};

class WakeSeconds : public testing::TestWithParam<WakeCase> {};

TEST_P(WakeSeconds, AMinuteBeforeTheDueTimeOrTheTimeItselfOnceThatMinuteHasBegun)
{
    const std::optional<QDateTime> next = GetParam().dueIn ? std::optional(noon.addSecs(*GetParam().dueIn)) : std::nullopt;
    EXPECT_EQ(WakeRequest::wakeSeconds(next, noon), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Times, WakeSeconds, testing::Values(
    WakeCase{"nothing due", std::nullopt, 0},
    WakeCase{"in eight hours", 8 * 3600, 1'750'000'000 + 8 * 3600 - 60},
    WakeCase{"in 61 s", 61, 1'750'000'001},
    WakeCase{"in 60 s", 60, 1'750'000'060},
    WakeCase{"in a second", 1, 1'750'000'001}),
    [](const auto& info) { return caseName(info.param.what); });

// The companion's loop with its wake request, over the scheduler of a temporary program directory.
class WakeRequestTest : public SchedulerFixture {
protected:
    FakeWakeAlarm alarm;
    FakeWakeClock clock;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<WakeRequest> wake;
    std::unique_ptr<CompanionLoop> loop;

    void startCompanion(const QList<QByteArray>& lines, const QDateTime& now)
    {
        clock.current = now;
        clock.currentZone = zone;
        QList<ScheduledTask> tasks;
        for (const QByteArray& line : lines)
            tasks << task(line, now.addDays(-1));
        scheduler = start(tasks);
        wake = std::make_unique<WakeRequest>(alarm, dir.path(), log);
        loop = std::make_unique<CompanionLoop>(*scheduler, clock, nullptr, wake.get());
        loop->start();
    }
    qint64 seconds(const char* localIso) const { return local(localIso).toSecsSinceEpoch(); }
};

TEST_F(WakeRequestTest, EachChangeOfTheNextDueTimeAsksOnceAndNothingDueClears)
{
    const QByteArray daily = "Enabled*07:30:00*EveryDay********30*-1*30*120*5*/m/wake.m3u*Wake up";
    const QByteArray once = "Enabled*06:00:00*2025-06-11********30*-1*30*120*5*/m/once.m3u*Once";
    startCompanion({daily, once}, local("2025-06-10T22:00:00"));
    EXPECT_EQ(alarm.asked, (QList<quint64>{quint64(seconds("2025-06-11T05:59:00"))}));

    // Woken early (the clock set, a resume): the same next time asks nothing.
    clock.setTo(local("2025-06-10T23:00:00"));
    loop->check();
    EXPECT_EQ(alarm.asked.size(), 1);
    // After a sleep the same time is asked for again: the alarm may have gone off for another user.
    wake->askAgain();
    loop->check();
    EXPECT_EQ(alarm.asked, (QList<quint64>(2, quint64(seconds("2025-06-11T05:59:00")))));
    alarm.asked.removeLast();

    clock.fireArmed();
    clock.fireArmed();
    EXPECT_EQ(alarm.asked.mid(1), (QList<quint64>{quint64(seconds("2025-06-11T07:29:00")), quint64(seconds("2025-06-12T07:29:00"))}));
    EXPECT_EQ(launcher.launched.size(), 2);
    EXPECT_TRUE(WakeNote::wakes(dir.path()));

    // A start with no task left.
    alarm.asked.clear();
    startCompanion({}, local("2025-06-11T08:00:00"));
    EXPECT_EQ(alarm.asked, (QList<quint64>{0}));
}

TEST_F(WakeRequestTest, WithoutTheHelperOneLineIsLoggedAndTheTasksStillRun)
{
    alarm.given = {WakeAnswer::Failed, QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                   QStringLiteral("The name org.corvala.Wake1 was not provided")};
    const QByteArray daily = "Enabled*07:30:00*EveryDay********30*-1*30*120*5*/m/wake.m3u*Wake up";
    startCompanion({daily}, local("2025-06-10T22:00:00"));
    clock.fireArmed();
    clock.fireArmed();
    EXPECT_EQ(alarm.asked.size(), 3);
    EXPECT_EQ(launcher.launched.size(), 2);
    EXPECT_EQ(logLines.filter("woken").size(), 1) << logLines.join('\n').toStdString();
    EXPECT_TRUE(logLines.filter("woken").first().contains("ServiceUnknown: The name org.corvala.Wake1 was not provided"));
    EXPECT_FALSE(WakeNote::wakes(dir.path()));
    EXPECT_TRUE(QFileInfo::exists(WakeNote::path(dir.path())));

    // The helper takes the next one: one line again, and the player is told.
    alarm.given = {};
    clock.fireArmed();
    EXPECT_EQ(logLines.filter("woken").size(), 2);
    EXPECT_TRUE(WakeNote::wakes(dir.path()));
}

// The wake request alone, asked for times by the test as the loop would ask.
class WakeRetryTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QStringList logLines;
    FakeWakeAlarm alarm;
    WakeRequest wake{alarm, dir.path(), [this](const QString& line) { logLines << line; }};

    static inline const WakeAnswer noHelper{WakeAnswer::Failed, QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                            QStringLiteral("The name org.corvala.Wake1 was not provided")};
    static inline const WakeAnswer noReply{WakeAnswer::Failed, QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
                                           QStringLiteral("Did not receive a reply")};
    static inline const WakeAnswer polkitSaysNo{WakeAnswer::Refused, QStringLiteral("org.corvala.Wake1.Error.NotAuthorized"),
                                                QStringLiteral("polkit refuses org.corvala.wake.set")};

    void due(const char* localIso) { wake.nextDue(QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate), noon); }
    static quint64 wakeFor(const char* localIso)
    {
        return quint64(QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate).toSecsSinceEpoch() - 60);
    }
    qsizetype notWokenLines() const { return logLines.filter("not woken").size(); }
};

TEST_F(WakeRetryTest, AFailureItDidNotCauseIsAskedAgainLessAndLessOftenUntilTheHelperTakesIt)
{
    alarm.given = noHelper;
    due("2025-06-16T07:30:00");
    ASSERT_EQ(alarm.asked, QList<quint64>{wakeFor("2025-06-16T07:30:00")});
    EXPECT_TRUE(wake.retryTimer().isSingleShot());
    EXPECT_TRUE(wake.retryTimer().isActive());
    EXPECT_EQ(wake.retryTimer().interval(), 1000);
    for (const int expected : {2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 300000, 300000}) {
        wake.retryTimerTimeout();
        EXPECT_EQ(wake.retryTimer().interval(), expected);
        EXPECT_TRUE(wake.retryTimer().isActive());
    }
    EXPECT_EQ(alarm.asked, QList<quint64>(11, wakeFor("2025-06-16T07:30:00")));
    EXPECT_EQ(notWokenLines(), 1) << logLines.join('\n').toStdString();
    EXPECT_FALSE(WakeNote::wakes(dir.path()));

    // Another kind of failure gets a line of its own; the same one again none.
    alarm.given = noReply;
    wake.retryTimerTimeout();
    wake.retryTimerTimeout();
    EXPECT_EQ(notWokenLines(), 2);
    EXPECT_TRUE(logLines.last().contains("NoReply"));

    alarm.given = {};
    wake.retryTimerTimeout();
    EXPECT_FALSE(wake.retryTimer().isActive());
    EXPECT_TRUE(WakeNote::wakes(dir.path()));
    EXPECT_TRUE(logLines.last().contains("is woken"));

    // After a success, the next failure starts again at a second, and is logged again.
    alarm.given = noHelper;
    due("2025-06-17T07:30:00");
    EXPECT_EQ(wake.retryTimer().interval(), 1000);
    EXPECT_EQ(notWokenLines(), 3);
}

TEST_F(WakeRetryTest, PolkitsRefusalStandsUntilTheDueTimeChanges)
{
    alarm.given = polkitSaysNo;
    due("2025-06-16T07:30:00");
    EXPECT_FALSE(wake.retryTimer().isActive());
    // Neither the same due time nor a resume asks again.
    due("2025-06-16T07:30:00");
    wake.askAgain();
    due("2025-06-16T07:30:00");
    EXPECT_EQ(alarm.asked.size(), 1);
    EXPECT_EQ(notWokenLines(), 1);
    EXPECT_TRUE(logLines.last().contains("NotAuthorized")) << logLines.last().toStdString();
    EXPECT_FALSE(WakeNote::wakes(dir.path()));

    alarm.given = {};
    due("2025-06-17T07:30:00");
    EXPECT_EQ(alarm.asked.last(), wakeFor("2025-06-17T07:30:00"));
    EXPECT_TRUE(WakeNote::wakes(dir.path()));
}

TEST_F(WakeRetryTest, ANewDueTimeIsAskedAtOnceAndALateAnswerToAnEarlierOneIsIgnored)
{
    alarm.given = noHelper;
    due("2025-06-16T07:30:00");
    wake.retryTimerTimeout();
    ASSERT_EQ(wake.retryTimer().interval(), 2000);

    // The helper's failure to the first time comes after its yes to the next.
    alarm.holding = true;
    due("2025-06-17T07:30:00");
    alarm.given = {};
    due("2025-06-18T07:30:00");
    EXPECT_EQ(alarm.asked.mid(2), (QList<quint64>{wakeFor("2025-06-17T07:30:00"), wakeFor("2025-06-18T07:30:00")}));
    EXPECT_FALSE(wake.retryTimer().isActive()) << "a request's retry outlived a new request";
    alarm.held.at(1)();
    alarm.held.at(0)();
    EXPECT_FALSE(wake.retryTimer().isActive());
    EXPECT_TRUE(WakeNote::wakes(dir.path()));
}

}
