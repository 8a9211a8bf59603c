#pragma once

#include "service_log.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>

class WakeAlarm;
struct WakeAnswer;

// Keeps the computer's wake from suspend a minute before the companion's next
// due time: asks the wake helper at each change of that time, for none when
// no task falls due. A failure it did not cause (no helper, no reply, polkit
// not reached) is asked again after 1 s, then 2 s, 4 s ... at most every 5
// minutes; polkit's refusal stands until the due time changes. Each kind of
// failure is logged once until the helper takes a time again; wake.dat in
// `directory` tells the player whether the last answer was a yes.
class WakeRequest {
public:
    static constexpr qint64 secondsAhead = 60;
    static constexpr int firstRetryMs = 1000;
    static constexpr int longestRetryMs = 5 * 60 * 1000;

    WakeRequest(WakeAlarm& alarm, QString directory, ServiceLog log);

    void nextDue(const std::optional<QDateTime>& next, const QDateTime& now);
    // The next call asks again, even for the same time: after a sleep the
    // clock's one alarm may have gone off for another user's time, and the
    // helper sets the earliest of the times kept only when it is asked. A
    // time polkit refused is not asked for again.
    void askAgain();

    // The Unix seconds to ask for: a minute before `next`, or `next` itself
    // when that minute has begun; 0 for none.
    static quint64 wakeSeconds(const std::optional<QDateTime>& next, const QDateTime& now);

    // Single-shot, armed after a failure; its tick asks for the same time again.
    const QTimer& retryTimer() const { return retry; }
    void retryTimerTimeout();

private:
    void ask();
    void answered(const WakeAnswer& answer);
    void failed(const WakeAnswer& answer);
    void noteWakes(bool nowWakes);

    WakeAlarm& alarm;
    QString directory;
    ServiceLog log;
    std::optional<quint64> asked;
    bool refused = false;
    // Counts the requests, so that a late answer to an earlier one is not taken for the last one's.
    quint64 requests = 0;
    int nextRetryMs = firstRetryMs;
    QSet<QString> failuresLogged;
    std::optional<bool> wakes;
    QTimer retry;
};
