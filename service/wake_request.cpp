#include "wake_request.h"

#include "wake_alarm.h"
#include "wake_note.h"

#include <algorithm>

WakeRequest::WakeRequest(WakeAlarm& alarm, QString directory, ServiceLog log)
    : alarm(alarm), directory(std::move(directory)), log(std::move(log))
{
    retry.setSingleShot(true);
    QObject::connect(&retry, &QTimer::timeout, &retry, [this] { retryTimerTimeout(); });
}

quint64 WakeRequest::wakeSeconds(const std::optional<QDateTime>& next, const QDateTime& now)
{
    if (!next)
        return 0;
    const qint64 due = next->toSecsSinceEpoch();
    const qint64 early = due - secondsAhead;
    return quint64(early > now.toSecsSinceEpoch() ? early : due);
}

void WakeRequest::nextDue(const std::optional<QDateTime>& next, const QDateTime& now)
{
    const quint64 seconds = wakeSeconds(next, now);
    if (asked == seconds)
        return;
    asked = seconds;
    refused = false;
    nextRetryMs = firstRetryMs;
    ask();
}

void WakeRequest::askAgain()
{
    if (!refused)
        asked.reset();
}

void WakeRequest::retryTimerTimeout()
{
    if (asked)
        ask();
}

void WakeRequest::ask()
{
    retry.stop();
    const quint64 request = ++requests;
    alarm.set(*asked, [this, request](const WakeAnswer& answer) {
        if (request == requests)
            answered(answer);
    });
}

void WakeRequest::answered(const WakeAnswer& answer)
{
    switch (answer.kind) {
    case WakeAnswer::Taken:
        nextRetryMs = firstRetryMs;
        failuresLogged.clear();
        noteWakes(true);
        return;
    case WakeAnswer::Refused:
        refused = true;
        if (!failuresLogged.contains(answer.error))
            log(QStringLiteral("the computer is not woken from suspend for tasks: %1 (asked again when the next due time changes)")
                    .arg(answer.text()));
        failuresLogged.insert(answer.error);
        noteWakes(false);
        return;
    case WakeAnswer::Failed:
        failed(answer);
        return;
    }
}

void WakeRequest::failed(const WakeAnswer& answer)
{
    if (!failuresLogged.contains(answer.error))
        log(QStringLiteral("the computer is not woken from suspend for tasks: %1 (asked again in %2 s, then less often)")
                .arg(answer.text())
                .arg(nextRetryMs / 1000));
    failuresLogged.insert(answer.error);
    retry.start(nextRetryMs);
    nextRetryMs = std::min(2 * nextRetryMs, longestRetryMs);
    noteWakes(false);
}

void WakeRequest::noteWakes(bool nowWakes)
{
    if (wakes == nowWakes)
        return;
    wakes = nowWakes;
    if (nowWakes)
        log(QStringLiteral("the computer is woken from suspend a minute before each task"));
    if (const std::optional<QString> reason = WakeNote::write(directory, nowWakes))
        log(QStringLiteral("%1 cannot be written: %2").arg(WakeNote::path(directory), *reason));
}
