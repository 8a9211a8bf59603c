#include "wake_request.h"

#include "wake_alarm.h"
#include "wake_note.h"

WakeRequest::WakeRequest(WakeAlarm& alarm, QString directory, ServiceLog log)
    : alarm(alarm), directory(std::move(directory)), log(std::move(log))
{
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
    alarm.set(seconds, [this](const std::optional<QString>& refusal) { answered(refusal); });
}

void WakeRequest::answered(const std::optional<QString>& refusal)
{
    const bool nowWakes = !refusal;
    if (wakes == nowWakes)
        return;
    wakes = nowWakes;
    if (refusal)
        log(QStringLiteral("the computer is not woken from suspend for tasks: %1").arg(*refusal));
    else
        log(QStringLiteral("the computer is woken from suspend a minute before each task"));
    if (const std::optional<QString> reason = WakeNote::write(directory, nowWakes))
        log(QStringLiteral("%1 cannot be written: %2").arg(WakeNote::path(directory), *reason));
}
