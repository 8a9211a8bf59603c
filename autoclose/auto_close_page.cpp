#include "auto_close_page.h"

#include "auto_close_indicator.h"
#include "clock.h"
#include "integer_text.h"
#include "timer_switch.h"

#include <algorithm>

namespace {

constexpr qint64 longestTickGapSeconds = 60;

int secondOfDay(QTime time) { return time.msecsSinceStartOfDay() / 1000; }

}

bool passesTimeOfDay(const QDateTime& before, const QDateTime& now, QTime target)
{
    const qint64 gap = before.secsTo(now);
    if (gap < 0 || gap > longestTickGapSeconds)
        return false;
    const int from = secondOfDay(before.time());
    const int to = secondOfDay(now.time());
    const int at = secondOfDay(target);
    if (now.date() == before.date())
        return from < at && at <= to;
    if (now.date() == before.date().addDays(1))
        return from < at || at <= to;
    return false;
}

AutoClosePage::AutoClosePage(Parts parts) : parts(parts), settings(parts.settingsFile) {}

void AutoClosePage::FormCreate()
{
    controls = readAutoCloseSettings(settings);
}

bool AutoClosePage::armed() const { return parts.timer.isEnabled(); }

void AutoClosePage::SpeedButton3Click()
{
    writeAutoCloseSettings(settings, controls);
    armedByLaunch = false;
    parts.indicator.setIndicatorOn(false);
    if (!controls.allowsAuto) {
        parts.timer.setEnabled(false);
        return;
    }
    const int minutes = integerValue(controls.minutes);
    waitsForTime = controls.specifiedTime;
    target = controls.time;
    lastReading = parts.clock.now();
    totalSeconds = minutes * 60;
    counted = 0;
    // Started anew, so that a countdown armed again counts from this moment.
    parts.timer.setEnabled(false);
    parts.timer.setEnabled(true);
}

void AutoClosePage::countdownTick()
{
    if (waitsForTime)
        timeOfDayTick();
    else
        countDownTick();
}

void AutoClosePage::timeOfDayTick()
{
    turnIndicatorOver();
    const QDateTime now = parts.clock.now();
    const bool due = passesTimeOfDay(lastReading, now, target);
    lastReading = now;
    if (due)
        FireAutoClose();
}

void AutoClosePage::countDownTick()
{
    if (counted == totalSeconds)
        FireAutoClose();
    else
        ++counted;
    controls.minutes = QString::number((totalSeconds - counted + 60) / 60);
    turnIndicatorOver();
}

void AutoClosePage::FireAutoClose()
{
    parts.timer.setEnabled(false);
    controls.allowsAuto = false;
    const int notice = integerValue(controls.notice);
    parts.indicator.setIndicatorOn(true);
    parts.dialog.openShutdownDialog(actionName(), notice);
}

void AutoClosePage::FormShow()
{
    if (!armed())
        controls.allowsAuto = false;
    else
        controls.specifiedTime = waitsForTime;
}

void AutoClosePage::FormClose()
{
    parts.indicator.setIndicatorOn(false);
}

void AutoClosePage::armCountdown(int noticeSeconds, int minutes, int action)
{
    // The notice box holds 0 to 600 seconds.
    controls.notice = QString::number(std::clamp(noticeSeconds, 0, AutoCloseControls::maxSeconds));
    controls.specifiedTime = false;
    waitsForTime = false;
    totalSeconds = minutes * 60;
    counted = 0;
    controls.allowsAuto = true;
    controls.action = isPowerActionIndex(action) ? action : -1;
    armedByLaunch = true;
    parts.timer.setEnabled(false);
    parts.timer.setEnabled(true);
}

std::optional<AutoClosePage::LaunchCountdown> AutoClosePage::launchCountdown() const
{
    if (!armedByLaunch || !parts.timer.isEnabled())
        return std::nullopt;
    return LaunchCountdown{controls.notice.toInt(), totalSeconds, counted, controls.action};
}

void AutoClosePage::resumeLaunchCountdown(const LaunchCountdown& countdown)
{
    armCountdown(countdown.noticeSeconds, 0, countdown.action);
    totalSeconds = std::max(countdown.totalSeconds, 0);
    counted = std::clamp(countdown.counted, 0, totalSeconds);
}

void AutoClosePage::cancelLaunchCountdown()
{
    if (!armedByLaunch)
        return;
    armedByLaunch = false;
    parts.timer.setEnabled(false);
    parts.indicator.setIndicatorOn(false);
    FormCreate();
}

void AutoClosePage::turnIndicatorOver()
{
    parts.indicator.setIndicatorOn(!parts.indicator.indicatorOn());
}
