#include "companion_loop.h"
#include "scheduler_fixture.h"

#include <QHash>
#include <QSet>
#include <map>
#include <vector>

namespace {

constexpr int year = 2025;

struct Form {
    const char* name;
    const char* frequency;   // field 3
    const char* days;        // fields 4 to 10
    // Whether the form runs on a date: the rule said plainly, apart from the code under test.
    bool (*runsOn)(QDate);
};

const Form forms[] = {
    {"EveryDay", "EveryDay", "******", [](QDate) { return true; }},
    {"Once", "2025-3-30", "******", [](QDate d) { return d == QDate(2025, 3, 30); }},
    {"WeeklyWedAndSun", "", "**Wed****Sun", [](QDate d) { return d.dayOfWeek() == 3 || d.dayOfWeek() == 7; }},
    {"Monthly31", "EveryMonth-31", "******", [](QDate d) { return d.day() == d.daysInMonth(); }},
    {"Annualy29February", "EveryYear-2-29", "******", [](QDate d) { return d.month() == 2 && d.day() == d.daysInMonth(); }},
};

struct Place {
    const char* name;
    const char* zone;
    QTime start;   // inside the zone's skipped or repeated hour
};

const Place places[] = {
    {"Berlin0230", "Europe/Berlin", QTime(2, 30)},
    {"NewYork0230", "America/New_York", QTime(2, 30)},
    {"NewYork0130", "America/New_York", QTime(1, 30)},
};

enum class Waking { AtTheArmedTime, EverySevenMinutes };

std::ostream& operator<<(std::ostream& out, const Form& form) { return out << form.name; }
std::ostream& operator<<(std::ostream& out, const Place& place) { return out << place.name; }
std::ostream& operator<<(std::ostream& out, Waking waking)
{
    return out << (waking == Waking::AtTheArmedTime ? "at the armed time" : "every seven minutes");
}

QDateTime utcMinute(qint64 minute) { return QDateTime::fromSecsSinceEpoch(minute * 60, QTimeZone::utc()); }

// The wall clock of the zone, minute by minute through the year, as seconds
// counted as if it were UTC.
const std::vector<qint64>& wallClock(const QTimeZone& zone, qint64 firstMinute, qint64 minutes)
{
    static std::map<QByteArray, std::vector<qint64>> cache;
    std::vector<qint64>& wall = cache[zone.id()];
    if (wall.empty()) {
        wall.reserve(std::size_t(minutes));
        for (qint64 m = 0; m < minutes; ++m) {
            const QDateTime at = utcMinute(firstMinute + m);
            wall.push_back(at.toSecsSinceEpoch() + zone.offsetFromUtc(at));
        }
    }
    return wall;
}

// The instants at which the zone's clock first reaches the start time on a
// date the form runs on: a skipped time at the end of the gap, a repeated one once.
QList<QDateTime> expectedRuns(const Form& form, const Place& place, const QTimeZone& zone, qint64 firstMinute,
                              qint64 minutes)
{
    const std::vector<qint64>& wall = wallClock(zone, firstMinute, minutes);
    QList<QDateTime> runs;
    QSet<QDate> fired;
    for (qint64 m = 1; m < minutes; ++m) {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(wall[std::size_t(m)], QTimeZone::utc());
        const qint64 target = QDateTime(now.date(), place.start, QTimeZone::utc()).toSecsSinceEpoch();
        if (form.runsOn(now.date()) && wall[std::size_t(m - 1)] < target && target <= wall[std::size_t(m)]
            && !fired.contains(now.date())) {
            fired.insert(now.date());
            runs << utcMinute(firstMinute + m);
        }
    }
    return runs;
}

using YearCase = std::tuple<Form, Place, Waking>;

class SimulatedYear : public SchedulerFixture, public testing::WithParamInterface<YearCase> {};

TEST_P(SimulatedYear, HitsEveryDueTimeOnceAndNoOther)
{
    const auto& [form, place, waking] = GetParam();
    zone = QTimeZone(place.zone);
    const QDateTime begin = QDateTime(QDate(year, 1, 1), QTime(0, 0), zone).toUTC();
    const QDateTime end = QDateTime(QDate(year + 1, 1, 1), QTime(0, 0), zone).toUTC();
    const qint64 firstMinute = begin.toSecsSinceEpoch() / 60;
    const qint64 minutes = (end.toSecsSinceEpoch() - begin.toSecsSinceEpoch()) / 60;
    const QList<QDateTime> expected = expectedRuns(form, place, zone, firstMinute, minutes);
    ASSERT_FALSE(expected.isEmpty());

    const QByteArray line = QByteArray("Enabled*") + place.start.toString("HH:mm:ss").toLatin1() + "*" + form.frequency
        + "*" + form.days + "*60*-1*30*100*0**t";
    auto scheduler = start({task(line, begin.addDays(-1))});
    FakeWakeClock clock;
    clock.current = begin;
    clock.currentZone = zone;
    QList<QDateTime> launchedAt;
    launcher.onLaunch = [&] { launchedAt << clock.current; };
    CompanionLoop loop(*scheduler, clock);
    loop.start();

    constexpr int lateMs = 250;
    constexpr qint64 stepSeconds = 7 * 60;
    if (waking == Waking::AtTheArmedTime) {
        while (clock.armed && *clock.armed < end)
            clock.fireArmed(lateMs);
        for (QDateTime& at : launchedAt)
            at = at.addMSecs(-lateMs);
        EXPECT_EQ(launchedAt, expected);
    } else {
        // Woken at other times only (the clock set, a resume): each run is made up at the first wake after it.
        for (QDateTime at = begin; at < end.addSecs(stepSeconds); at = at.addSecs(stepSeconds))
            clock.setTo(at);
        ASSERT_EQ(launchedAt.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_LT(expected[i].secsTo(launchedAt[i]), stepSeconds) << expected[i].toString(Qt::ISODate).toStdString();
    }
}

std::string caseName(const testing::TestParamInfo<YearCase>& info)
{
    const auto& [form, place, waking] = info.param;
    return std::string(form.name) + "_" + place.name
        + (waking == Waking::AtTheArmedTime ? "_AtArmedTime" : "_EverySevenMinutes");
}

INSTANTIATE_TEST_SUITE_P(EachFormAndZone, SimulatedYear,
    testing::Combine(testing::ValuesIn(forms), testing::ValuesIn(places),
                     testing::Values(Waking::AtTheArmedTime, Waking::EverySevenMinutes)),
    caseName);

}
