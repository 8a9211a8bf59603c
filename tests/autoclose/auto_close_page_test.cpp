#include "auto_close_fakes.h"
#include "auto_close_page.h"
#include "fakes.h"
#include "ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// The local time zone of one case; the one before comes back afterwards.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) : before(qgetenv("TZ")), hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedZone()
    {
        if (hadZone)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray before;
    bool hadZone;
};

class AutoClosePageTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString settingsFile = dir.filePath("auto.ini");
    FlagTimerSwitch timer;
    FakeIndicator indicator;
    FakeClock clock;
    RecordingShutdownDialog dialog;
    AutoClosePage page{{settingsFile, timer, indicator, clock, dialog}};

    void SetUp() override
    {
        clock.current = QDateTime(QDate(2024, 6, 3), QTime(9, 0, 0));
        dialog.seen = [this] {
            return QStringLiteral("timer %1, allows %2, indicator %3")
                .arg(timer.on ? "on" : "off", page.controls.allowsAuto ? "on" : "off", indicator.on ? "on" : "off");
        };
    }

    void armCountdown(const QString& minutes)
    {
        page.controls.allowsAuto = true;
        page.controls.specifiedTime = false;
        page.controls.minutes = minutes;
        page.SpeedButton3Click();
    }
    void armTime(QTime target)
    {
        page.controls.allowsAuto = true;
        page.controls.specifiedTime = true;
        page.controls.time = target;
        page.SpeedButton3Click();
    }
    // Ticks until the dialog opens; 0 when it does not within `limit` ticks.
    int ticksToFire(int limit, qint64 msPerTick = 1000)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            clock.current = clock.current.addMSecs(msPerTick);
            page.countdownTick();
            if (!dialog.opened.isEmpty())
                return tick;
        }
        return 0;
    }
    QByteArray settingsBytes() const
    {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

// The minutes box, in runs of equal texts: "30 x60" is 60 ticks reading 30.
QStringList runs(const QStringList& texts)
{
    QStringList out;
    for (int i = 0; i < texts.size();) {
        int j = i;
        while (j < texts.size() && texts[j] == texts[i])
            ++j;
        out << QStringLiteral("%1 x%2").arg(texts[i]).arg(j - i);
        i = j;
    }
    return out;
}

TEST_F(AutoClosePageTest, CountdownFiresOnTickSixtyTimesTheMinutesPlusOne)
{
    struct Case {
        const char* minutes;
        int firingTick;
        QStringList minutesBox;   // after each tick, the firing one included
    };
    const Case cases[] = {
        {"1", 61, {"1 x61"}},
        {"0", 1, {"1 x1"}},
        {"2", 121, {"2 x60", "1 x61"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        dialog.opened.clear();
        armCountdown(QString::fromLatin1(c.minutes));
        ASSERT_TRUE(timer.on);
        EXPECT_FALSE(page.timeMode());
        QStringList box;
        int fired = 0;
        for (int tick = 1; tick <= 200 && !fired; ++tick) {
            page.countdownTick();
            box << page.controls.minutes;
            if (!dialog.opened.isEmpty())
                fired = tick;
        }
        EXPECT_EQ(fired, c.firingTick);
        EXPECT_EQ(runs(box), c.minutesBox);
        EXPECT_FALSE(timer.on);
        EXPECT_FALSE(page.controls.allowsAuto);
    }
}

TEST_F(AutoClosePageTest, IndicatorTurnsOverAtEveryTickAndIsOnWhenTheDialogOpens)
{
    page.controls.action = 2;
    page.controls.notice = "45";
    armCountdown("1");
    EXPECT_FALSE(indicator.on);   // OK turns it off
    QList<bool> states;
    for (int tick = 1; tick <= 6; ++tick) {
        page.countdownTick();
        states << indicator.on;
    }
    EXPECT_EQ(states, QList<bool>({true, false, true, false, true, false}));
    ticksToFire(100);
    EXPECT_EQ(dialog.opened, QStringList({"Standby 45 | timer off, allows off, indicator on"}));
}

TEST_F(AutoClosePageTest, TimeOfDayFiresAtTheFirstTickThatReachesIt)
{
    struct Case {
        const char* zone;
        const char* armed;   // a moment, with its offset from UTC
        QTime target;
        qint64 msPerTick;
        int firingTick;
        const char* reading;   // the local clock at the firing tick, and its offset
    };
    const Case cases[] = {
        {"UTC", "2024-06-03T11:59:50.300Z", {12, 0, 0}, 1000, 10, "2024-06-03 12:00:00 +0"},
        // Earlier than now: tomorrow.
        {"UTC", "2024-06-03T13:00:00Z", {12, 0, 0}, 1000, 23 * 3600, "2024-06-04 12:00:00 +0"},
        // Armed within the target's second: tomorrow, too.
        {"UTC", "2024-06-03T12:00:00.500Z", {12, 0, 0}, 1000, 24 * 3600, "2024-06-04 12:00:00 +0"},
        {"UTC", "2024-06-03T23:59:58Z", {0, 0, 0}, 1000, 2, "2024-06-04 00:00:00 +0"},
        // A tick a little late skips the second itself.
        {"UTC", "2024-06-03T11:59:58Z", {12, 0, 0}, 1500, 2, "2024-06-03 12:00:01 +0"},
        // Spring forward: 02:30 never shows; the first second after the gap does.
        {"Europe/Berlin", "2024-03-31T01:59:50+01:00", {2, 30, 0}, 1000, 10, "2024-03-31 03:00:00 +2"},
        {"America/New_York", "2024-03-10T01:59:59-05:00", {2, 0, 0}, 1000, 1, "2024-03-10 03:00:00 -4"},
        // Fall back: the first of the two 02:30, and only that one.
        {"Europe/Berlin", "2024-10-27T02:29:55+02:00", {2, 30, 0}, 1000, 5, "2024-10-27 02:30:00 +2"},
        {"Europe/Berlin", "2024-10-27T02:40:00+02:00", {2, 30, 0}, 1000, 50 * 60, "2024-10-27 02:30:00 +1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 -> %3").arg(c.zone, c.armed, c.target.toString()).toStdString());
        ScopedZone zone(c.zone);
        dialog.opened.clear();
        clock.current = QDateTime::fromString(QString::fromLatin1(c.armed), Qt::ISODateWithMs).toLocalTime();
        armTime(c.target);
        EXPECT_TRUE(page.timeMode());
        EXPECT_EQ(ticksToFire(25 * 3600, c.msPerTick), c.firingTick);
        EXPECT_EQ(QStringLiteral("%1 %2%3")
                      .arg(clock.current.toString("yyyy-MM-dd HH:mm:ss"), clock.current.offsetFromUtc() < 0 ? "" : "+")
                      .arg(clock.current.offsetFromUtc() / 3600),
                  QString::fromLatin1(c.reading));
    }
}

TEST_F(AutoClosePageTest, TimeOfDayPassedWhileTheComputerSleptWaitsForTheNextDay)
{
    ScopedZone zone("UTC");
    clock.current = QDateTime(QDate(2024, 6, 3), QTime(11, 0, 0));
    armTime({12, 0, 0});
    clock.current = clock.current.addSecs(2 * 3600);   // one tick, two hours later
    page.countdownTick();
    EXPECT_TRUE(dialog.opened.isEmpty());
    EXPECT_EQ(ticksToFire(24 * 3600), 23 * 3600);
}

TEST_F(AutoClosePageTest, OkWithoutAllowsAutoStopsTheCountdownAndSavesTheSettings)
{
    armCountdown("5");
    indicator.on = true;
    page.controls = {false, 3, true, QTime(22, 15, 0), "12", "40"};
    page.SpeedButton3Click();
    EXPECT_FALSE(timer.on);
    EXPECT_FALSE(indicator.on);
    EXPECT_EQ(settingsBytes(), "[auto2]\r\nmode=3\r\nrb=rb1\r\ntime=22:15:00\r\ncount=12\r\nnot=40\r\n");
}

TEST_F(AutoClosePageTest, OkAgainWhileArmedStartsOver)
{
    armCountdown("1");
    for (int tick = 0; tick < 50; ++tick)
        page.countdownTick();
    armCountdown("1");
    EXPECT_EQ(page.counter(), 0);
    EXPECT_EQ(ticksToFire(100), 61);
}

TEST_F(AutoClosePageTest, MinutesThatAreNoWholeNumberStopOkAfterTheWrite)
{
    armTime({12, 0, 0});   // running, in time mode
    indicator.on = true;
    for (const char* minutes : {"", "1.5", "x"}) {
        SCOPED_TRACE(minutes);
        try {
            armCountdown(QString::fromLatin1(minutes));
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(minutes));
        }
        EXPECT_TRUE(settingsBytes().contains("count=" + QByteArray(minutes) + "\r\n"));
        EXPECT_FALSE(indicator.on);
        EXPECT_TRUE(timer.on);
        EXPECT_TRUE(page.timeMode());   // the countdown keeps its state
    }
}

TEST_F(AutoClosePageTest, UnwritableSettingsStopOkBeforeAnythingChanges)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("auto.ini"));   // a folder cannot be written as a file
    indicator.on = true;
    try {
        armCountdown("1");
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + settingsFile);
    }
    EXPECT_TRUE(indicator.on);
    EXPECT_FALSE(timer.on);
}

TEST_F(AutoClosePageTest, NoticeThatIsNoWholeNumberStopsTheFiringBeforeTheDialog)
{
    armCountdown("0");
    page.controls.notice = "";
    EXPECT_THROW(page.countdownTick(), AppError);
    EXPECT_TRUE(dialog.opened.isEmpty());
    EXPECT_FALSE(timer.on);
    EXPECT_FALSE(page.controls.allowsAuto);
}

TEST_F(AutoClosePageTest, LaunchArmsACountdownWithoutTouchingTheSettings)
{
    page.controls.minutes = "30";
    page.armCountdown(20, 45, 3);
    EXPECT_TRUE(timer.on);
    EXPECT_FALSE(page.timeMode());
    EXPECT_EQ(page.total(), 45 * 60);
    EXPECT_TRUE(page.controls.allowsAuto);
    EXPECT_FALSE(page.controls.specifiedTime);
    EXPECT_EQ(page.actionName(), "Reboot");
    EXPECT_EQ(page.controls.notice, "20");
    EXPECT_EQ(page.controls.minutes, "30");   // until the first tick
    EXPECT_EQ(ticksToFire(3000), 45 * 60 + 1);
    EXPECT_EQ(dialog.opened, QStringList({"Reboot 20 | timer off, allows off, indicator on"}));
    EXPECT_EQ(settingsBytes(), "<none>");
}

// A launch's countdown goes on in another player where it stood: it fires
// as late as it would have; the user's own countdown is no launch's to hand on.
TEST_F(AutoClosePageTest, ALaunchCountdownGoesOnElsewhereWhereItStood)
{
    EXPECT_FALSE(page.launchCountdown());
    page.armCountdown(20, 2, 3);
    EXPECT_EQ(ticksToFire(50), 0);
    const std::optional<AutoClosePage::LaunchCountdown> standing = page.launchCountdown();
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->totalSeconds, 120);
    EXPECT_EQ(standing->counted, 50);
    EXPECT_EQ(standing->noticeSeconds, 20);
    EXPECT_EQ(standing->action, 3);

    // As the player that takes over does, with what it was handed.
    page.cancelLaunchCountdown();
    page.resumeLaunchCountdown(*standing);
    EXPECT_TRUE(timer.on);
    EXPECT_EQ(ticksToFire(200), 120 - 50 + 1);
    EXPECT_EQ(dialog.opened, QStringList({"Reboot 20 | timer off, allows off, indicator on"}));

    // Counted past its end by a confused giver: it fires at the next tick.
    page.resumeLaunchCountdown({20, 60, 600, 0});
    EXPECT_EQ(ticksToFire(5), 1);

    armCountdown("5");
    EXPECT_FALSE(page.launchCountdown());
}

// A launch that arrives while the player runs ends the last launch's
// countdown, not one the user armed.
TEST_F(AutoClosePageTest, ANewLaunchEndsOnlyTheCountdownTheLastLaunchArmed)
{
    page.FormCreate();
    page.armCountdown(20, 45, 3);
    indicator.on = true;
    page.cancelLaunchCountdown();
    EXPECT_FALSE(timer.on);
    EXPECT_FALSE(indicator.on);
    EXPECT_FALSE(page.controls.allowsAuto);

    armCountdown("5");
    page.cancelLaunchCountdown();
    EXPECT_TRUE(timer.on);
    EXPECT_EQ(ticksToFire(400), 5 * 60 + 1);
}

TEST_F(AutoClosePageTest, LaunchValuesOutsideTheBoxesAreBroughtIn)
{
    const std::tuple<int, int, QString, QString> cases[] = {
        {5, 7, "", "5"},            // no entry for 7: nothing selected
        {-5, 0, "Turn off", "0"},   // the notice box holds 0 to 600
        {900, 4, "Log off", "600"},
    };
    for (const auto& [notice, action, name, noticeText] : cases) {
        page.armCountdown(notice, 0, action);
        EXPECT_EQ(page.actionName(), name);
        EXPECT_EQ(page.controls.notice, noticeText);
    }
    dialog.opened.clear();
    page.armCountdown(5, 0, 7);
    EXPECT_EQ(ticksToFire(2), 1);
    EXPECT_EQ(dialog.opened.value(0).section(" |", 0, 0), " 5");
}

TEST_F(AutoClosePageTest, ShowingTheWindowBringsThePageInLineWithTheCountdown)
{
    page.controls.allowsAuto = true;   // ticked, never confirmed by OK
    page.FormShow();
    EXPECT_FALSE(page.controls.allowsAuto);

    armTime({12, 0, 0});
    page.controls.specifiedTime = false;
    page.FormShow();
    EXPECT_TRUE(page.controls.specifiedTime);
    EXPECT_TRUE(page.controls.allowsAuto);

    page.armCountdown(30, 10, 0);
    page.controls.specifiedTime = true;
    page.FormShow();
    EXPECT_FALSE(page.controls.specifiedTime);
}

TEST_F(AutoClosePageTest, ClosingTheWindowTurnsTheIndicatorOffAndTheCountdownGoesOn)
{
    armCountdown("1");
    page.countdownTick();
    ASSERT_TRUE(indicator.on);
    page.FormClose();
    EXPECT_FALSE(indicator.on);
    EXPECT_TRUE(timer.on);
    page.countdownTick();
    EXPECT_TRUE(indicator.on);
}

}
