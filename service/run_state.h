#pragma once

#include "service_log.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <optional>

// When each task was last settled (run, given up as too late, or first seen),
// kept beside the task file in lastrun.dat, one "key seconds-since-1970" line
// per task, written whole through a temporary file: a restart neither repeats
// a run nor loses one that was missed meanwhile.
class RunState {
public:
    explicit RunState(const QString& programDirectory);

    const QString& path() const { return filePath; }

    // A missing file is an empty state; an unreadable or damaged one is logged
    // and read as far as it goes.
    void load(const ServiceLog& log);
    std::optional<QDateTime> settledAt(const QByteArray& key) const;
    void settle(const QByteArray& key, const QDateTime& at);
    // Forgets the tasks that are gone, so the file stays as small as the task list.
    void keepOnly(const QSet<QByteArray>& keys);
    // Writes when something changed; a write that fails is logged.
    void save(const ServiceLog& log);

private:
    QString filePath;
    QHash<QByteArray, qint64> settled;
    bool changed = false;
};
