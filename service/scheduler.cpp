#include "scheduler.h"

#include "app_error.h"
#include "due_time.h"
#include "player_launcher.h"
#include "run_state.h"

#include <QSet>

namespace {

QString localText(const QDateTime& at, const QTimeZone& zone)
{
    return at.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}

// The last due time in (from, until]; none when there is none.
std::optional<QDateTime> lastDueIn(const TaskRecord& record, const QDateTime& from, const QDateTime& until,
                                   const QTimeZone& zone)
{
    std::optional<QDateTime> last;
    for (std::optional<QDateTime> due = nextDueTime(record, from, zone); due && *due <= until;
         due = nextDueTime(record, *due, zone))
        last = due;
    return last;
}

}

Scheduler::Scheduler(QList<ScheduledTask> tasks, RunState& state, PlayerLauncher& launcher, ServiceLog log)
    : state(state), launcher(launcher), log(std::move(log))
{
    replaceTasks(std::move(tasks));
}

void Scheduler::replaceTasks(QList<ScheduledTask> tasks)
{
    scheduled = std::move(tasks);
    QSet<QByteArray> keys;
    for (const ScheduledTask& task : scheduled)
        keys.insert(task.key);
    state.keepOnly(keys);
}

std::optional<Scheduler::Due> Scheduler::settleMissed(const ScheduledTask& task, const QDateTime& now,
                                                      const QTimeZone& zone)
{
    std::optional<QDateTime> settled = state.settledAt(task.key);
    if (!settled) {
        // A new task: what fell due before its file was written is not missed.
        settled = std::min(task.knownSince.isValid() ? task.knownSince : now, now);
        state.settle(task.key, *settled);
    }
    const std::optional<QDateTime> first = nextDueTime(task.record, *settled, zone);
    if (!first || *first > now)
        return std::nullopt;
    state.settle(task.key, now);
    // Due times count in whole seconds: one exactly at the window's start is still in it.
    const QDateTime windowStart = now.addSecs(-task.catchUpSeconds()).addMSecs(-1);
    if (const auto last = lastDueIn(task.record, std::max(*settled, windowStart), now, zone))
        return Due{&task, *last};
    log(QStringLiteral("%1: the run due at %2 was missed by more than its playing time and is skipped")
            .arg(task.name, localText(*lastDueIn(task.record, *settled, now, zone), zone)));
    return std::nullopt;
}

void Scheduler::run(const QList<Due>& due, const QTimeZone& zone)
{
    if (due.isEmpty())
        return;
    // One player plays one launch: of tasks due together the first in the file runs.
    const Due& first = due.first();
    const QString line = first.task->launchCommandLine();
    try {
        log(QStringLiteral("%1, due at %2: %3 with %4")
                .arg(first.task->name, localText(first.at, zone), launcher.launch(line, first.task->record.title), line));
    } catch (const AppError& error) {
        log(QStringLiteral("%1: the player cannot be started: %2").arg(first.task->name, error.message()));
    }
    for (const Due& other : due.mid(1))
        log(QStringLiteral("%1 falls due with %2 and does not run").arg(other.task->name, first.task->name));
}

void Scheduler::announce(const std::optional<QDateTime>& next, const ScheduledTask* task, const QTimeZone& zone)
{
    if (next == announced)
        return;
    announced = next;
    if (next)
        log(QStringLiteral("next: %1 at %2").arg(task->name, localText(*next, zone)));
    else
        log(QStringLiteral("no task falls due again"));
}

std::optional<QDateTime> Scheduler::check(const QDateTime& now, const QTimeZone& zone)
{
    QList<Due> due;
    for (const ScheduledTask& task : scheduled) {
        if (const std::optional<Due> missed = settleMissed(task, now, zone))
            due.append(*missed);
    }
    // Settled before the player starts: a crash in between never runs it twice.
    state.save(log);
    run(due, zone);

    std::optional<QDateTime> next;
    const ScheduledTask* nextTask = nullptr;
    for (const ScheduledTask& task : scheduled) {
        const std::optional<QDateTime> at = nextDue(task, now, zone);
        if (at && (!next || *at < *next)) {
            next = at;
            nextTask = &task;
        }
    }
    announce(next, nextTask, zone);
    return next;
}

std::optional<QDateTime> Scheduler::nextDue(const ScheduledTask& task, const QDateTime& now,
                                            const QTimeZone& zone) const
{
    // Never before the settled time: a clock set back, or a skip, does not repeat a run.
    const QDateTime from = std::max(now, state.settledAt(task.key).value_or(now));
    return nextDueTime(task.record, from, zone);
}

const ScheduledTask* Scheduler::settleAhead(const QByteArray& key, const QDateTime& due, const QTimeZone& zone)
{
    for (const ScheduledTask& task : scheduled) {
        if (task.key != key)
            continue;
        // Only a run not yet settled: an action on an old notice changes nothing.
        const std::optional<QDateTime> at = nextDue(task, due.addSecs(-1), zone);
        if (at != due)
            return nullptr;
        state.settle(key, due);
        state.save(log);
        return &task;
    }
    return nullptr;
}

bool Scheduler::skip(const QByteArray& key, const QDateTime& due, const QTimeZone& zone)
{
    const ScheduledTask* task = settleAhead(key, due, zone);
    if (task)
        log(QStringLiteral("%1: the run due at %2 is skipped on request").arg(task->name, localText(due, zone)));
    return task;
}

bool Scheduler::playNow(const QByteArray& key, const QDateTime& due, const QTimeZone& zone)
{
    const ScheduledTask* task = settleAhead(key, due, zone);
    if (task)
        run({Due{task, due}}, zone);
    return task;
}
