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
