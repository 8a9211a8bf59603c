#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

// lastrun.dat, which the companion keeps beside the task file: one
// "key seconds-since-1970" line per task, the time up to which the task is
// settled (run, given up as too late, first seen, or a run skipped on request).
namespace LastRun {

QString path(const QString& directory);

// One line read back; nothing when it is damaged.
std::optional<std::pair<QByteArray, qint64>> parseLine(const QString& line);
QString lineOf(const QByteArray& key, qint64 seconds);

// The settled time of the task with `key`; nothing when the file or the task's line is missing.
std::optional<QDateTime> settledAt(const QString& directory, const QByteArray& key);

}

// What the run state knows a task by: a digest of the bytes that make it, so
// that a changed task counts as a new one.
QByteArray taskKey(const QByteArray& bytes);
