#include "due_time.h"

#include <algorithm>

namespace {

constexpr qint64 secondsPerDay = 24 * 60 * 60;

QDate clampedDate(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

int positiveNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

std::optional<QDate> weeklyDate(const std::array<bool, 7>& days, QDate from)
{
    for (int step = 0; step < 7; ++step) {
        const QDate date = from.addDays(step);
        if (days[std::size_t(date.dayOfWeek() - 1)])
            return date;
    }
    return std::nullopt;
}

std::optional<QDate> monthlyDate(int day, QDate from)
{
    if (day == 0)
        return std::nullopt;
    const QDate inMonth = clampedDate(from.year(), from.month(), day);
    if (inMonth >= from)
        return inMonth;
    const QDate next = from.addMonths(1);
    return clampedDate(next.year(), next.month(), day);
}

std::optional<QDate> annualDate(int month, int day, QDate from)
{
    if (month == 0 || month > 12 || day == 0)
        return std::nullopt;
    const QDate inYear = clampedDate(from.year(), month, day);
    return inYear >= from ? inYear : clampedDate(from.year() + 1, month, day);
}

// The first date on or after `from` on which the task's frequency lets it run.
std::optional<QDate> firstRunDate(const TaskRecord& record, QDate from)
{
    const TaskFrequency& frequency = record.frequency;
    switch (frequency.kind) {
    case Frequency::EveryDay:
        return from;
    case Frequency::Once: {
        const QDate date = frequency.onceDate();
        return date.isValid() && date >= from ? std::optional(date) : std::nullopt;
    }
    case Frequency::Weekly:
        return weeklyDate(record.days, from);
    case Frequency::Monthly:
        return monthlyDate(positiveNumber(frequency.day), from);
    case Frequency::Annualy:
        return annualDate(positiveNumber(frequency.month), positiveNumber(frequency.day), from);
    }
    return std::nullopt;
}

QDateTime utc(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC); }

int offsetAt(const QTimeZone& zone, qint64 seconds) { return zone.offsetFromUtc(utc(seconds)); }

// The first instant at which the clocks of `zone` show `time` on `date`, or
// the end of the gap when they skip it.
QDateTime firstInstantOf(QDate date, QTime time, const QTimeZone& zone)
{
    // The wall-clock reading counted as if it were UTC; subtracting a valid
    // offset gives the instant.
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const int offsetBefore = offsetAt(zone, wall - secondsPerDay);
    const int offsetAfter = offsetAt(zone, wall + secondsPerDay);
    // Most days have no transition near: one offset, one check.
    if (offsetBefore == offsetAfter && offsetAt(zone, wall - offsetBefore) == offsetBefore)
        return utc(wall - offsetBefore);
    std::optional<qint64> first;
    for (int offset : {offsetBefore, offsetAt(zone, wall), offsetAfter}) {
        const qint64 instant = wall - offset;
        if (offsetAt(zone, instant) == offset && (!first || instant < *first))
            first = instant;
    }
    if (first)
        return utc(*first);
    // Skipped: the clocks jumped over it at the transition between the two readings.
    const qint64 earliest = wall - std::max(offsetBefore, offsetAfter);
    const QTimeZone::OffsetData transition = zone.nextTransition(utc(earliest - 1));
    if (transition.atUtc.isValid())
        return transition.atUtc.toUTC();
    return utc(wall - std::min(offsetBefore, offsetAfter));
}

}

std::optional<QDateTime> nextDueTime(const TaskRecord& record, const QDateTime& after, const QTimeZone& zone)
{
    if (!record.startTime.isValid())
        return std::nullopt;
    // A day earlier, since the zone's offset can put that day's time after `after`.
    QDate from = after.toTimeZone(zone).date().addDays(-1);
    // The third run date after `from` lies beyond `after` in any zone.
    for (int tries = 0; tries < 4; ++tries) {
        const std::optional<QDate> date = firstRunDate(record, from);
        if (!date)
            return std::nullopt;
        const QDateTime due = firstInstantOf(*date, record.startTime, zone);
        if (due > after)
            return due;
        from = date->addDays(1);
    }
    return std::nullopt;
}
