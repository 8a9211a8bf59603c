#include "next_run_text.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct NextCase {
    const char* name;
    QByteArray line;
    const char* settled;   // local ISO time, or empty
    QString shown;
    bool wakes = false;               // wake.dat says the companion's times are taken
    bool onlyWhileLoggedIn = false;   // logind's Linger is off
};

std::ostream& operator<<(std::ostream& out, const NextCase& c) { return out << c.name; }

class NextRunTextTest : public testing::TestWithParam<NextCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    const QTimeZone zone{"Europe/Berlin"};
    QDateTime local(const char* iso) const
    {
        const QDateTime read = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
        return QDateTime(read.date(), read.time(), zone).toUTC();
    }
};

// Sunday 3 January 2027, noon in Berlin.
TEST_P(NextRunTextTest, ShowsTheCompanionsNextTime)
{
    const NextCase& c = GetParam();
    const TaskLine task = readTaskLine(c.line);
    ASSERT_FALSE(task.damaged);
    const std::optional<QDateTime> settled = *c.settled ? std::optional(local(c.settled)) : std::nullopt;
    EXPECT_EQ(nextRunText(task.record, local("2027-01-03T12:00:00"), zone, settled, {c.wakes, c.onlyWhileLoggedIn}),
              c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, NextRunTextTest,
    testing::Values(
        NextCase{"EveryDayTomorrow", "Enabled*07:30:00*EveryDay********60*0*30*100*0**t", "",
                 "Next: Mon 04.01.2027 07:30:00"},
        NextCase{"EveryDayLaterToday", "Enabled*13:00:00*EveryDay********60*0*30*100*0**t", "",
                 "Next: Sun 03.01.2027 13:00:00"},
        NextCase{"Once", "Enabled*06:00:00*2027-1-5********30*-1*30*90*2**t", "", "Next: Tue 05.01.2027 06:00:00"},
        NextCase{"OnceInThePast", "Enabled*06:00:00*2026-12-24********30*-1*30*90*2**t", "", "Next: never"},
        NextCase{"Weekly", "Enabled*07:30:00**Mon****Fri***-1*-1*30*100*0**t", "", "Next: Mon 04.01.2027 07:30:00"},
        NextCase{"WeeklyNoDays", "Enabled*07:30:00*********-1*-1*30*100*0**t", "", "Next: never"},
        NextCase{"MonthlyPassedThisMonth", "Enabled*07:30:00*EveryMonth-3********5*3*30*100*0**t", "",
                 "Next: Wed 03.02.2027 07:30:00"},
        NextCase{"MonthlyOnThe31st", "Enabled*07:30:00*EveryMonth-31********5*3*30*100*0**t", "",
                 "Next: Sun 31.01.2027 07:30:00"},
        NextCase{"Annual", "Enabled*07:30:00*EveryYear-12-25********10*4*30*100*0**t", "",
                 "Next: Sat 25.12.2027 07:30:00"},
        // The due-time rule: a day the month lacks falls on its last day.
        NextCase{"AnnualFebruary29", "Enabled*07:30:00*EveryYear-2-29********10*4*30*100*0**t", "",
                 "Next: Sun 28.02.2027 07:30:00"},
        // Settled at the last run: nothing skipped.
        NextCase{"RunBefore", "Enabled*07:30:00*EveryDay********60*0*30*100*0**t", "2027-01-03T07:30:00",
                 "Next: Mon 04.01.2027 07:30:00"},
        NextCase{"SkippedEveryDay", "Enabled*07:30:00*EveryDay********60*0*30*100*0**t", "2027-01-04T07:30:00",
                 "Next: Tue 05.01.2027 07:30:00 (Mon 04.01. skipped)"},
        NextCase{"SkippedWeekly", "Enabled*07:30:00**Mon****Fri***-1*-1*30*100*0**t", "2027-01-04T07:30:00",
                 "Next: Fri 08.01.2027 07:30:00 (Mon 04.01. skipped)"},
        NextCase{"SkippedOnce", "Enabled*06:00:00*2027-1-5********30*-1*30*90*2**t", "2027-01-05T06:00:00",
                 "Next: never (Tue 05.01. skipped)"},
        // The computer is woken for a run, and for nothing when none comes.
        NextCase{"Woken", "Enabled*07:30:00*EveryDay********60*0*30*100*0**t", "", "Next: Mon 04.01.2027 07:30:00, wakes the PC",
                 true},
        NextCase{"WokenAfterASkip", "Enabled*07:30:00*EveryDay********60*0*30*100*0**t", "2027-01-04T07:30:00",
                 "Next: Tue 05.01.2027 07:30:00, wakes the PC (Mon 04.01. skipped)", true},
        NextCase{"WokenForNothing", "Enabled*06:00:00*2026-12-24********30*-1*30*90*2**t", "", "Next: never", true},
        NextCase{"WokenForNothingAfterASkip", "Enabled*06:00:00*2027-1-5********30*-1*30*90*2**t", "2027-01-05T06:00:00",
                 "Next: never (Tue 05.01. skipped)", true},
        // Without lingering the companion ends at logout: a run says so, after the wake note.
        NextCase{"OnlyWhileLoggedIn", "Enabled*07:30:00*EveryDay********60*0*30*100*0**t", "",
                 "Next: Mon 04.01.2027 07:30:00, only while logged in", false, true},
        NextCase{"WokenOnlyWhileLoggedInAfterASkip", "Enabled*07:30:00*EveryDay********60*0*30*100*0**t",
                 "2027-01-04T07:30:00",
                 "Next: Tue 05.01.2027 07:30:00, wakes the PC, only while logged in (Mon 04.01. skipped)", true, true},
        NextCase{"NothingToPlayOnlyWhileLoggedIn", "Enabled*06:00:00*2026-12-24********30*-1*30*90*2**t", "",
                 "Next: never", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}
