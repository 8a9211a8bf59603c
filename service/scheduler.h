#pragma once

#include "scheduled_task.h"
#include "service_log.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <optional>

class PlayerLauncher;
class RunState;

// Decides, at a given time, which task runs: one that is due, or one whose
// due time passed while the computer was off or asleep and is still within
// its playing time (an older one is logged and skipped). A run, a skip and a
// task seen for the first time are settled in the run state, so that nothing
// runs twice. Holds no clock: the caller says when "now" is.
class Scheduler {
public:
    Scheduler(QList<ScheduledTask> tasks, RunState& state, PlayerLauncher& launcher, ServiceLog log);

    // Runs what is due at `now` and returns when the next task falls due; none
    // when no task ever does again.
    std::optional<QDateTime> check(const QDateTime& now, const QTimeZone& zone);

    const QList<ScheduledTask>& tasks() const { return scheduled; }
    // The inputs changed: these tasks replace the others, and the run state
    // forgets those that are gone. What is due comes at the next check.
    void replaceTasks(QList<ScheduledTask> tasks);
    // When `task` falls due next, from `now` or, past it, from its settled time.
    std::optional<QDateTime> nextDue(const ScheduledTask& task, const QDateTime& now, const QTimeZone& zone) const;

    // The run of `key` due at `due` settled without playing, or played at
    // once: either way its due time does not play it. False when the task is
    // gone or that run is no longer ahead.
    bool skip(const QByteArray& key, const QDateTime& due, const QTimeZone& zone);
    bool playNow(const QByteArray& key, const QDateTime& due, const QTimeZone& zone);

private:
    struct Due {
        const ScheduledTask* task;
        QDateTime at;
    };

    std::optional<Due> settleMissed(const ScheduledTask& task, const QDateTime& now, const QTimeZone& zone);
    void run(const QList<Due>& due, const QTimeZone& zone);
    // The task of `key` whose next run is `due`, settled at it.
    const ScheduledTask* settleAhead(const QByteArray& key, const QDateTime& due, const QTimeZone& zone);
    // Logs the next run when it changed.
    void announce(const std::optional<QDateTime>& next, const ScheduledTask* task, const QTimeZone& zone);

    QList<ScheduledTask> scheduled;
    RunState& state;
    PlayerLauncher& launcher;
    ServiceLog log;
    std::optional<QDateTime> announced;
};
