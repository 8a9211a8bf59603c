#include "due_time.h"

#include <gtest/gtest.h>

namespace {

struct DueCase {
    const char* zone;
    const char* frequency;   // field 3
    const char* days;        // fields 4 to 10, Monday first, joined by "*"
    const char* start;       // field 2
    const char* after;       // ISO 8601 with its offset
    const char* expected;    // ISO 8601 with the zone's offset then; null: never again
};

std::ostream& operator<<(std::ostream& out, const DueCase& c)
{
    return out << c.zone << " [" << c.frequency << "|" << c.days << "] " << c.start << " after " << c.after;
}

TaskRecord recordOf(const DueCase& c)
{
    const QByteArray line = QByteArray("Enabled*") + c.start + "*" + c.frequency + "*" + c.days + "*60*-1*30*100*0**t";
    const TaskLine read = readTaskLine(line);
    EXPECT_FALSE(read.damaged) << line.constData();
    return read.record;
}

QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class DueTime : public testing::TestWithParam<DueCase> {};

TEST_P(DueTime, IsTheFirstRunAfterTheGivenTime)
{
    const DueCase& c = GetParam();
    const QTimeZone zone(c.zone);
    ASSERT_TRUE(zone.isValid());
    const std::optional<QDateTime> due = nextDueTime(recordOf(c), at(c.after), zone);
    if (!c.expected) {
        EXPECT_EQ(due, std::nullopt) << due->toTimeZone(zone).toString(Qt::ISODate).toStdString();
        return;
    }
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->toTimeZone(zone).toString(Qt::ISODate).toStdString(), c.expected);
}

constexpr const char* noDays = "******";
constexpr const char* berlin = "Europe/Berlin";
constexpr const char* newYork = "America/New_York";

INSTANTIATE_TEST_SUITE_P(OrdinaryDays, DueTime, testing::Values(
    DueCase{berlin, "EveryDay", noDays, "07:30:00", "2025-06-10T07:00:00+02:00", "2025-06-10T07:30:00+02:00"},
    // Due exactly now is past: the next one.
    DueCase{berlin, "EveryDay", noDays, "07:30:00", "2025-06-10T07:30:00+02:00", "2025-06-11T07:30:00+02:00"},
    DueCase{berlin, "EveryDay", noDays, "00:00:00", "2025-12-31T23:59:59+01:00", "2026-01-01T00:00:00+01:00"},
    // Late in the evening the zone's date is a day behind UTC's.
    DueCase{newYork, "EveryDay", noDays, "23:30:00", "2025-06-10T23:00:00-04:00", "2025-06-10T23:30:00-04:00"},
    DueCase{newYork, "EveryDay", noDays, "06:15:30", "2025-06-10T23:00:00-04:00", "2025-06-11T06:15:30-04:00"},
    DueCase{berlin, "2025-7-4", noDays, "07:30:00", "2025-07-01T12:00:00+02:00", "2025-07-04T07:30:00+02:00"},
    DueCase{berlin, "2025-7-4", noDays, "07:30:00", "2025-07-04T07:30:01+02:00", nullptr},
    DueCase{berlin, "2024-7-4", noDays, "07:30:00", "2025-07-01T12:00:00+02:00", nullptr},
    DueCase{berlin, "2025-2-30", noDays, "07:30:00", "2025-01-01T12:00:00+01:00", nullptr},
    // Monday and Friday, from a Tuesday.
    DueCase{berlin, "", "Mon****Fri**", "07:30:00", "2025-06-10T08:00:00+02:00", "2025-06-13T07:30:00+02:00"},
    DueCase{berlin, "", "******Sun", "07:30:00", "2025-06-15T07:30:01+02:00", "2025-06-22T07:30:00+02:00"},
    DueCase{berlin, "", "*****Sat*", "09:00:00", "2025-12-31T10:00:00+01:00", "2026-01-03T09:00:00+01:00"},
    DueCase{berlin, "", noDays, "07:30:00", "2025-06-10T08:00:00+02:00", nullptr},
    DueCase{berlin, "EveryMonth-15", noDays, "07:30:00", "2025-12-20T08:00:00+01:00", "2026-01-15T07:30:00+01:00"},
    DueCase{berlin, "EveryYear-12-25", noDays, "07:30:00", "2025-12-25T08:00:00+01:00", "2026-12-25T07:30:00+01:00"}));

INSTANTIATE_TEST_SUITE_P(MonthEnds, DueTime, testing::Values(
    DueCase{berlin, "EveryMonth-31", noDays, "07:30:00", "2025-04-01T00:00:00+02:00", "2025-04-30T07:30:00+02:00"},
    DueCase{berlin, "EveryMonth-31", noDays, "07:30:00", "2025-04-30T08:00:00+02:00", "2025-05-31T07:30:00+02:00"},
    DueCase{berlin, "EveryMonth-29", noDays, "07:30:00", "2025-02-01T00:00:00+01:00", "2025-02-28T07:30:00+01:00"},
    DueCase{berlin, "EveryMonth-30", noDays, "07:30:00", "2025-02-01T00:00:00+01:00", "2025-02-28T07:30:00+01:00"},
    DueCase{berlin, "EveryMonth-31", noDays, "07:30:00", "2025-02-01T00:00:00+01:00", "2025-02-28T07:30:00+01:00"},
    DueCase{berlin, "EveryMonth-29", noDays, "07:30:00", "2024-02-01T00:00:00+01:00", "2024-02-29T07:30:00+01:00"},
    DueCase{berlin, "EveryMonth-31", noDays, "07:30:00", "2024-02-01T00:00:00+01:00", "2024-02-29T07:30:00+01:00"},
    DueCase{berlin, "EveryMonth-28", noDays, "07:30:00", "2024-02-28T08:00:00+01:00", "2024-03-28T07:30:00+01:00"},
    DueCase{berlin, "EveryMonth-0", noDays, "07:30:00", "2025-02-01T00:00:00+01:00", nullptr},
    DueCase{berlin, "EveryYear-4-31", noDays, "07:30:00", "2025-01-01T00:00:00+01:00", "2025-04-30T07:30:00+02:00"},
    DueCase{berlin, "EveryYear-13-1", noDays, "07:30:00", "2025-01-01T00:00:00+01:00", nullptr}));

INSTANTIATE_TEST_SUITE_P(LeapDays, DueTime, testing::Values(
    DueCase{berlin, "EveryYear-2-29", noDays, "07:30:00", "2025-01-01T00:00:00+01:00", "2025-02-28T07:30:00+01:00"},
    DueCase{berlin, "EveryYear-2-29", noDays, "07:30:00", "2027-03-01T00:00:00+01:00", "2028-02-29T07:30:00+01:00"},
    DueCase{berlin, "EveryYear-2-29", noDays, "07:30:00", "2028-02-29T07:30:00+01:00", "2029-02-28T07:30:00+01:00"}));

// Berlin springs from 02:00 to 03:00 on 30 March 2025 and falls from 03:00 to
// 02:00 on 26 October; New York from 02:00 to 03:00 on 9 March and from 02:00
// to 01:00 on 2 November.
INSTANTIATE_TEST_SUITE_P(DaylightSaving, DueTime, testing::Values(
    DueCase{berlin, "EveryDay", noDays, "02:30:00", "2025-03-29T12:00:00+01:00", "2025-03-30T03:00:00+02:00"},
    DueCase{berlin, "EveryDay", noDays, "02:00:00", "2025-03-29T12:00:00+01:00", "2025-03-30T03:00:00+02:00"},
    DueCase{berlin, "EveryDay", noDays, "03:00:00", "2025-03-29T12:00:00+01:00", "2025-03-30T03:00:00+02:00"},
    DueCase{berlin, "EveryDay", noDays, "02:30:00", "2025-03-30T03:00:00+02:00", "2025-03-31T02:30:00+02:00"},
    DueCase{berlin, "", "******Sun", "02:30:00", "2025-03-29T12:00:00+01:00", "2025-03-30T03:00:00+02:00"},
    DueCase{berlin, "EveryDay", noDays, "02:30:00", "2025-10-26T00:00:00+02:00", "2025-10-26T02:30:00+02:00"},
    DueCase{berlin, "EveryDay", noDays, "02:30:00", "2025-10-26T02:30:00+02:00", "2025-10-27T02:30:00+01:00"},
    DueCase{berlin, "EveryDay", noDays, "02:30:00", "2025-10-26T02:10:00+01:00", "2025-10-27T02:30:00+01:00"},
    DueCase{newYork, "EveryDay", noDays, "02:30:00", "2025-03-08T12:00:00-05:00", "2025-03-09T03:00:00-04:00"},
    DueCase{newYork, "2025-3-9", noDays, "02:15:00", "2025-03-08T12:00:00-05:00", "2025-03-09T03:00:00-04:00"},
    DueCase{newYork, "EveryDay", noDays, "01:30:00", "2025-11-02T00:00:00-04:00", "2025-11-02T01:30:00-04:00"},
    DueCase{newYork, "EveryDay", noDays, "01:30:00", "2025-11-02T01:30:00-04:00", "2025-11-03T01:30:00-05:00"},
    DueCase{newYork, "EveryMonth-2", noDays, "01:30:00", "2025-11-02T01:45:00-05:00", "2025-12-02T01:30:00-05:00"}));

}
