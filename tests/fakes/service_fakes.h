#pragma once

// Test doubles of the companion's platform interfaces.

#include "app_error.h"
#include "player_launcher.h"
#include "wake_alarm.h"
#include "wake_clock.h"

#include <QStringList>
#include <functional>

class FakePlayerLauncher : public PlayerLauncher {
public:
    QStringList launched;   // the command lines, in order
    QStringList titles;     // the tasks they came from
    std::function<void()> onLaunch;   // sees the moment of a launch
    bool fails = false;
    QString launch(const QString& commandLine, const QString& taskTitle) override
    {
        if (fails)
            throw AppError("no desktop");
        launched << commandLine;
        titles << taskTitle;
        if (onLaunch)
            onLaunch();
        return QStringLiteral("started");
    }
};

// Time passes only when the test sets it.
class FakeWakeClock : public WakeClock {
public:
    QDateTime current;
    QTimeZone currentZone;
    std::optional<QDateTime> armed;

    QDateTime now() const override { return current; }
    QTimeZone zone() const override { return currentZone; }
    void wakeAt(const std::optional<QDateTime>& at) override { armed = at; }

    // The clock reaches the armed time, `lateMs` late, and wakes.
    void fireArmed(int lateMs = 0)
    {
        current = armed->addMSecs(lateMs);
        emit woke();
    }
    // The clock is set, or the zone changed: a wake-up before the armed time.
    void setTo(const QDateTime& time)
    {
        current = time;
        emit woke();
    }
};

// Answers each wake with `given` (taken unless the test says otherwise), at
// once, or, while `holding`, when the test calls what `held` keeps.
class FakeWakeAlarm : public WakeAlarm {
public:
    QList<quint64> asked;
    WakeAnswer given;
    bool holding = false;
    QList<std::function<void()>> held;
    void set(quint64 unixSeconds, Answer answer) override
    {
        asked << unixSeconds;
        if (holding)
            held << [answer, reply = given] { answer(reply); };
        else
            answer(given);
    }
};
