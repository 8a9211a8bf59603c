#pragma once

#include "service_log.h"

#include <QDateTime>
#include <QString>
#include <optional>

class WakeAlarm;

// Keeps the computer's wake from suspend a minute before the companion's next
// due time: asks the wake helper at each change of that time, for none when
// no task falls due. A refusal or a missing helper is logged once and
// changes nothing else; wake.dat in `directory` tells the player which of the
// two the last answer was.
class WakeRequest {
public:
    static constexpr qint64 secondsAhead = 60;

    WakeRequest(WakeAlarm& alarm, QString directory, ServiceLog log);

    void nextDue(const std::optional<QDateTime>& next, const QDateTime& now);
    // The next call asks again, even for the same time: after a sleep the
    // clock's one alarm may have gone off for another user's time, and the
    // helper sets the earliest of the times kept only when it is asked.
    void askAgain() { asked.reset(); }

    // The Unix seconds to ask for: a minute before `next`, or `next` itself
    // when that minute has begun; 0 for none.
    static quint64 wakeSeconds(const std::optional<QDateTime>& next, const QDateTime& now);

private:
    void answered(const std::optional<QString>& refusal);

    WakeAlarm& alarm;
    QString directory;
    ServiceLog log;
    std::optional<quint64> asked;
    std::optional<bool> wakes;
};
