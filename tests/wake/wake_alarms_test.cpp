#include "case_name.h"
#include "app_error.h"
#include "wake_alarms.h"
#include "wake_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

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

    // The state's folder as the helper makes it: its owner's alone, whatever the umask.
    void writeState(const QByteArray& text) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("var/lib")));
        ::mkdir(QFile::encodeName(stateFolder).constData(), 0700);
        QFile state(stateFile);
        ASSERT_TRUE(state.open(QIODevice::WriteOnly));
        state.write(text);
    }

    QTemporaryDir dir;
    const QString stateFolder = dir.filePath(QStringLiteral("var/lib/corvala"));
    const QString stateFile = dir.filePath(QStringLiteral("var/lib/corvala/wake-alarms"));
    const QString rtcFile = dir.filePath(QStringLiteral("wakealarm"));
};

TEST_F(WakeAlarmsTest, TheClockIsClearedThenSetToTheEarliestUsersTime)
{
    WakeAlarms alarms(stateFile, rtcFile, now);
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
    WakeAlarms alarms(stateFile, rtcFile, now);
    alarms.set(1000, now + 60, now);
    alarms.set(1001, now + 7200, now + 120);
    EXPECT_EQ(alarms.times(), (QMap<uint, qint64>{{1001, now + 7200}}));
    EXPECT_EQ(writes().last(), now + 7200);
}

TEST_F(WakeAlarmsTest, TheTimesOutliveTheHelper)
{
    {
        WakeAlarms alarms(stateFile, rtcFile, now);
        alarms.set(1000, now + 3600, now);
        alarms.set(1001, now + 7200, now);
    }
    WakeAlarms again(stateFile, rtcFile, now);
    EXPECT_EQ(again.times(), (QMap<uint, qint64>{{1000, now + 3600}, {1001, now + 7200}}));
    again.set(1000, 0, now);
    EXPECT_EQ(writes().last(), now + 7200);
}

TEST_F(WakeAlarmsTest, DamagedLinesOfTheStateFileAreSkipped)
{
    writeState("1000 1800003600\r\nwho 1800003600\r\n1001\r\n1002 soon\r\n1003 -5\r\n1004 1800007200 x\r\n\r\n1005 1800009000\r\n");
    EXPECT_EQ(WakeAlarms(stateFile, rtcFile, now).times(), (QMap<uint, qint64>{{1000, 1800003600}, {1005, 1800009000}}));
}

TEST_F(WakeAlarmsTest, AClockThatCannotBeWrittenIsAnError)
{
    WakeAlarms alarms(stateFile, dir.filePath(QStringLiteral("no-rtc/wakealarm")), now);
    EXPECT_THROW(alarms.set(1000, now + 3600, now), AppError);
    // Nothing is made where the clock should be.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no-rtc"))));
}

TEST_F(WakeAlarmsTest, OnlyTimesStillAheadAndWithinTheBoundAreKept)
{
    writeState(QStringLiteral("1000 %1\n1001 %2\n1002 %3\n1003 %4\n")
                   .arg(now - 60).arg(now).arg(now + 366 * day + 1).arg(now + 366 * day).toLatin1());
    EXPECT_EQ(WakeAlarms(stateFile, rtcFile, now).times(), (QMap<uint, qint64>{{1003, now + 366 * day}}));
}

TEST_F(WakeAlarmsTest, TheTemporaryFilesOfAnInterruptedSaveAreRemoved)
{
    writeState("1000 1800003600\n");
    for (const char* stray : {"wake-alarms.new-4242", "wake-alarms.XyZ123"}) {
        QFile file(QDir(stateFolder).filePath(QString::fromLatin1(stray)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1001 1800007200\n");
    }
    QFile other(QDir(stateFolder).filePath(QStringLiteral("other")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    EXPECT_EQ(WakeAlarms(stateFile, rtcFile, now).times(), (QMap<uint, qint64>{{1000, 1800003600}}));
    EXPECT_EQ(QDir(stateFolder).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("other"), QStringLiteral("wake-alarms")}));
}

TEST_F(WakeAlarmsTest, AtStartTheClockIsSetAgainToTheEarliestKeptTime)
{
    // As a stop between the clock's two writes leaves it: cleared, the time kept.
    writeState(QStringLiteral("1000 %1\n1001 %2\n").arg(now + 7200).arg(now + 3600).toLatin1());
    WakeAlarms(stateFile, rtcFile, now).restore();
    EXPECT_EQ(writes(), (QList<qint64>{0, now + 3600}));

    // With no time kept, the clock is left as it is.
    QFile::remove(stateFile);
    WakeAlarms(stateFile, rtcFile, now).restore();
    EXPECT_EQ(writes().size(), 2);
}

struct UnsafeCase {
    const char* what;
    // Makes the state's place unsafe; false to skip.
    std::function<bool(const QString& folder, const QString& file, const QString& elsewhere)> spoil;
};

class WakeAlarmsUnsafeState : public WakeAlarmsTest, public testing::WithParamInterface<UnsafeCase> {};

TEST_P(WakeAlarmsUnsafeState, IsRefusedAndNothingIsWritten)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString target = QDir(elsewhere).filePath(QStringLiteral("wake-alarms"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious\n");
    file.close();

    // Spoiled after the start, then spoiled before it.
    WakeAlarms alarms(stateFile, rtcFile, now);
    alarms.set(1000, now + 3600, now);
    if (!GetParam().spoil(stateFolder, stateFile, elsewhere))
        GTEST_SKIP() << "needs root";
    const QList<qint64> before = writes();
    EXPECT_THROW(alarms.set(1000, now + 7200, now), AppError) << GetParam().what;
    EXPECT_THROW(WakeAlarms(stateFile, rtcFile, now), AppError) << GetParam().what;

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("precious\n")) << GetParam().what;
    EXPECT_EQ(writes(), before) << "the clock was written";
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("wake-alarms")});
}

bool plantLink(const QString& at, const QString& target)
{
    QFile::remove(at);
    return QFile::link(target, at);
}

INSTANTIATE_TEST_SUITE_P(Places, WakeAlarmsUnsafeState, testing::Values(
    UnsafeCase{"a link at the file", [](const QString&, const QString& file, const QString& elsewhere) {
        return plantLink(file, QDir(elsewhere).filePath(QStringLiteral("wake-alarms")));
    }},
    UnsafeCase{"a link at the folder", [](const QString& folder, const QString&, const QString& elsewhere) {
        return QDir(folder).removeRecursively() && QFile::link(elsewhere, folder);
    }},
    UnsafeCase{"a folder others may write in", [](const QString& folder, const QString&, const QString&) {
        return ::chmod(QFile::encodeName(folder).constData(), 0770) == 0;
    }},
    UnsafeCase{"a folder of another user", [](const QString& folder, const QString&, const QString&) {
        return ::geteuid() == 0 && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
    }}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(WakeServiceIdle, TheHelperEndsAfterAMinuteWithoutCalls)
{
    QTemporaryDir dir;
    WakeAlarms alarms(dir.filePath(QStringLiteral("state")), dir.filePath(QStringLiteral("rtc")), now);
    WakeService service(alarms, [] { return now; }, [](const QString&) {});
    EXPECT_EQ(service.idleTimer().interval(), 60 * 1000);
    EXPECT_TRUE(service.idleTimer().isSingleShot());
    EXPECT_TRUE(service.idleTimer().isActive());
}

}
