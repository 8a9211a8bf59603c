#include "run_state.h"

#include "last_run.h"
#include "text_file.h"

#include <QFile>
#include <QTimeZone>
#include <algorithm>

RunState::RunState(const QString& programDirectory)
    : filePath(LastRun::path(programDirectory))
{
}

void RunState::load(const ServiceLog& log)
{
    settled.clear();
    changed = false;
    const std::optional<QStringList> lines = TextFile::readLines(filePath);
    if (!lines) {
        if (QFile::exists(filePath))
            log(QStringLiteral("%1 cannot be read: every task counts as new").arg(filePath));
        return;
    }
    for (const QString& line : *lines) {
        const auto entry = LastRun::parseLine(line);
        if (!entry) {
            log(QStringLiteral("%1: the line \"%2\" is damaged and is dropped").arg(filePath, line));
            changed = true;
            continue;
        }
        settled.insert(entry->first, entry->second);
    }
}

std::optional<QDateTime> RunState::settledAt(const QByteArray& key) const
{
    const auto found = settled.constFind(key);
    if (found == settled.cend())
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*found, Qt::UTC);
}

void RunState::settle(const QByteArray& key, const QDateTime& at)
{
    const qint64 seconds = at.toSecsSinceEpoch();
    auto found = settled.find(key);
    if (found != settled.end() && *found == seconds)
        return;
    settled.insert(key, seconds);
    changed = true;
}

void RunState::keepOnly(const QSet<QByteArray>& keys)
{
    for (auto it = settled.begin(); it != settled.end();) {
        if (keys.contains(it.key())) {
            ++it;
        } else {
            it = settled.erase(it);
            changed = true;
        }
    }
}

void RunState::save(const ServiceLog& log)
{
    if (!changed)
        return;
    QStringList lines;
    for (auto it = settled.cbegin(); it != settled.cend(); ++it)
        lines << LastRun::lineOf(it.key(), it.value());
    // Sorted, so that the same state is the same file.
    std::sort(lines.begin(), lines.end());
    if (const std::optional<QString> reason = TextFile::writeLines(filePath, lines))
        log(QStringLiteral("%1 cannot be written: %2").arg(filePath, *reason));
    else
        changed = false;
}
