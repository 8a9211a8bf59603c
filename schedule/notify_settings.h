#pragma once

class IniFile;

// Section [notify] of auto.ini, which only the notices read: "notice", the
// minutes before a task's due time at which the companion tells of it (0:
// no notice), and "snooze", the minutes after which the player plays a
// snoozed task again.
struct NotifySettings {
    static constexpr int maxMinutes = 24 * 60;

    int noticeMinutes = 5;
    int snoozeMinutes = 10;

    bool operator==(const NotifySettings&) const = default;
};

// A key that is missing or no whole number keeps its default; a number
// outside 0 to a day is brought into it (a snooze of at least a minute).
NotifySettings readNotifySettings(const IniFile& settings);
