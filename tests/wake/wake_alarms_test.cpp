#include "case_name.h"
#include "app_error.h"
#include "wake_alarms.h"
#include "wake_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint64 now = 1'800'000'000;
constexpr qint64 day = 24 * 60 * 60;

struct CheckCase {
    const char* what;
    quint64 at;
    WakeAlarms::Request expected;
};

class WakeAlarmsCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(WakeAlarmsCheck, TakesNoWakeOrATimeWithinTheComingYear)
{
    EXPECT_EQ(WakeAlarms::check(GetParam().at, now), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Times, WakeAlarmsCheck, testing::Values(
    CheckCase{"no wake", 0, WakeAlarms::Request::Accepted},
    CheckCase{"a second ahead", now + 1, WakeAlarms::Request::Accepted},
    CheckCase{"366 days ahead", now + 366 * day, WakeAlarms::Request::Accepted},
    CheckCase{"now", now, WakeAlarms::Request::InThePast},
    CheckCase{"an hour ago", now - 3600, WakeAlarms::Request::InThePast},
    CheckCase{"1 (the epoch's first second)", 1, WakeAlarms::Request::InThePast},
    CheckCase{"366 days and a second ahead", now + 366 * day + 1, WakeAlarms::Request::TooFarAhead},
    CheckCase{"the largest number", ~0ULL, WakeAlarms::Request::TooFarAhead}),
    [](const auto& info) { return caseName(info.param.what); });

class WakeAlarmsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile rtc(rtcFile);
        ASSERT_TRUE(rtc.open(QIODevice::WriteOnly));
    }

    // Every number written to the clock, in order.
    QList<qint64> writes() const
    {
        QFile rtc(rtcFile);
        EXPECT_TRUE(rtc.open(QIODevice::ReadOnly));
        QList<qint64> numbers;
        for (const QByteArray& line : rtc.readAll().split('\n'))
            if (!line.isEmpty())
                numbers << line.toLongLong();
        return numbers;
    }

    QTemporaryDir dir;
    const QString stateFile = dir.filePath(QStringLiteral("var/lib/corvala/wake-alarms"));
    const QString rtcFile = dir.filePath(QStringLiteral("wakealarm"));
};

TEST_F(WakeAlarmsTest, TheClockIsClearedThenSetToTheEarliestUsersTime)
{
    WakeAlarms alarms(stateFile, rtcFile);
    alarms.set(1000, now + 7200, now);
    alarms.set(1001, now + 3600, now);
    alarms.set(1000, now + 5400, now);
    EXPECT_EQ(writes(), (QList<qint64>{0, now + 7200, 0, now + 3600, 0, now + 3600}));
    EXPECT_EQ(alarms.times(), (QMap<uint, qint64>{{1000, now + 5400}, {1001, now + 3600}}));

    // The earlier user clears: the other's time is set.
    alarms.set(1001, 0, now);
    EXPECT_EQ(writes().mid(6), (QList<qint64>{0, now + 5400}));
    // The last one clears: the clock is left with no alarm.
    alarms.set(1000, 0, now);
    EXPECT_EQ(writes().mid(8), (QList<qint64>{0}));
    EXPECT_FALSE(alarms.earliest());
}

TEST_F(WakeAlarmsTest, ATimeThatHasPassedIsForgottenAtTheNextRequest)
{
    WakeAlarms alarms(stateFile, rtcFile);
    alarms.set(1000, now + 60, now);
    alarms.set(1001, now + 7200, now + 120);
    EXPECT_EQ(alarms.times(), (QMap<uint, qint64>{{1001, now + 7200}}));
    EXPECT_EQ(writes().last(), now + 7200);
}

TEST_F(WakeAlarmsTest, TheTimesOutliveTheHelper)
{
    {
        WakeAlarms alarms(stateFile, rtcFile);
        alarms.set(1000, now + 3600, now);
        alarms.set(1001, now + 7200, now);
    }
    WakeAlarms again(stateFile, rtcFile);
    EXPECT_EQ(again.times(), (QMap<uint, qint64>{{1000, now + 3600}, {1001, now + 7200}}));
    again.set(1000, 0, now);
    EXPECT_EQ(writes().last(), now + 7200);
}

TEST_F(WakeAlarmsTest, DamagedLinesOfTheStateFileAreSkipped)
{
    QDir().mkpath(QFileInfo(stateFile).path());
    QFile state(stateFile);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write("1000 1800003600\r\nwho 1800003600\r\n1001\r\n1002 soon\r\n1003 -5\r\n1004 1800007200 x\r\n\r\n1005 1800009000\r\n");
    state.close();
    EXPECT_EQ(WakeAlarms(stateFile, rtcFile).times(), (QMap<uint, qint64>{{1000, 1800003600}, {1005, 1800009000}}));
}

TEST_F(WakeAlarmsTest, AClockThatCannotBeWrittenIsAnError)
{
    WakeAlarms alarms(stateFile, dir.filePath(QStringLiteral("no-rtc/wakealarm")));
    EXPECT_THROW(alarms.set(1000, now + 3600, now), AppError);
    // Nothing is made where the clock should be.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no-rtc"))));
}

TEST(WakeServiceIdle, TheHelperEndsAfterAMinuteWithoutCalls)
{
    QTemporaryDir dir;
    WakeAlarms alarms(dir.filePath(QStringLiteral("state")), dir.filePath(QStringLiteral("rtc")));
    WakeService service(alarms, [] { return now; }, [](const QString&) {});
    EXPECT_EQ(service.idleTimer().interval(), 60 * 1000);
    EXPECT_TRUE(service.idleTimer().isSingleShot());
    EXPECT_TRUE(service.idleTimer().isActive());
}

}
