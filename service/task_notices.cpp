#include "task_notices.h"

#include "scheduler.h"

#include <algorithm>

TaskNotices::TaskNotices(Scheduler& scheduler, Notifications& notifications, int noticeMinutes, ServiceLog log)
    : scheduler(scheduler), notifications(notifications), noticeSeconds(qint64(noticeMinutes) * 60),
      log(std::move(log))
{
    connect(&notifications, &Notifications::actionInvoked, this,
            [this](int handle, const QString& key) { actionInvoked(handle, key); });
}

bool TaskNotices::isShown(const QByteArray& key, const QDateTime& due) const
{
    return std::any_of(shown.cbegin(), shown.cend(),
                       [&](const Shown& notice) { return notice.key == key && notice.due == due; });
}

void TaskNotices::withdrawPassed(const QDateTime& now)
{
    for (auto it = shown.begin(); it != shown.end();) {
        if (it->due <= now) {
            notifications.withdraw(it->handle);
            it = shown.erase(it);
        } else {
            ++it;
        }
    }
}

void TaskNotices::withdrawStale(const QDateTime& now, const QTimeZone& zone)
{
    const QList<ScheduledTask>& tasks = scheduler.tasks();
    for (auto it = shown.begin(); it != shown.end();) {
        const auto task = std::find_if(tasks.cbegin(), tasks.cend(),
                                       [&](const ScheduledTask& candidate) { return candidate.key == it->key; });
        if (task == tasks.cend() || scheduler.nextDue(*task, now, zone) != it->due) {
            notifications.withdraw(it->handle);
            it = shown.erase(it);
        } else {
            ++it;
        }
    }
}

void TaskNotices::setNoticeMinutes(int minutes)
{
    noticeSeconds = qint64(minutes) * 60;
    if (noticeSeconds > 0)
        return;
    for (const Shown& notice : std::as_const(shown))
        notifications.withdraw(notice.handle);
    shown.clear();
}

std::optional<QDateTime> TaskNotices::check(const QDateTime& now, const QTimeZone& zone)
{
    lastZone = zone;
    withdrawPassed(now);
    withdrawStale(now, zone);
    if (noticeSeconds <= 0)
        return std::nullopt;
    std::optional<QDateTime> nextNotice;
    for (const ScheduledTask& task : scheduler.tasks()) {
        const std::optional<QDateTime> due = scheduler.nextDue(task, now, zone);
        if (!due)
            continue;
        const QDateTime noticeAt = due->addSecs(-noticeSeconds);
        if (noticeAt > now) {
            nextNotice = nextNotice ? std::min(*nextNotice, noticeAt) : noticeAt;
            continue;
        }
        if (isShown(task.key, *due))
            continue;
        const QString title = task.record.title.isEmpty() ? QStringLiteral("Scheduled task") : task.record.title;
        const QString time = due->toTimeZone(zone).toString(QStringLiteral("HH:mm:ss"));
        const int handle = notifications.show({title,
                                               QStringLiteral("Plays at %1").arg(time),
                                               {{skipAction, QStringLiteral("Skip this time")},
                                                {playAction, QStringLiteral("Play now")}},
                                               false});
        shown.append({task.key, *due, handle});
        log(QStringLiteral("%1: notice of the run due at %2").arg(task.name, time));
    }
    return nextNotice;
}

void TaskNotices::actionInvoked(int handle, const QString& key)
{
    const auto found = std::find_if(shown.cbegin(), shown.cend(), [&](const Shown& notice) {
        return notice.handle == handle;
    });
    if (found == shown.cend())
        return;
    const Shown notice = *found;
    shown.erase(found);
    notifications.withdraw(notice.handle);
    bool done = false;
    if (key == skipAction)
        done = scheduler.skip(notice.key, notice.due, lastZone);
    else if (key == playAction)
        done = scheduler.playNow(notice.key, notice.due, lastZone);
    if (done)
        emit settled();
}
