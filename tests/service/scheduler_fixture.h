#pragma once

#include "run_state.h"
#include "scheduled_task.h"
#include "scheduler.h"
#include "service_fakes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A scheduler over a temporary program directory, its launches and its log.
class SchedulerFixture : public testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayerLauncher launcher;
    QStringList logLines;
    ServiceLog log = [this](const QString& line) { logLines << line; };
    QTimeZone zone{"Europe/Berlin"};

    // A task from its autoplay.dat line, its file written at `knownSince`.
    static ScheduledTask task(const QByteArray& line, const QDateTime& knownSince)
    {
        const TaskLine read = readTaskLine(line);
        EXPECT_FALSE(read.damaged) << line.constData();
        return {QString::fromUtf8(line), taskKey(line), read.record, knownSince};
    }

    // A scheduler as a start of the companion makes it: the state read anew from its file.
    std::unique_ptr<Scheduler> start(const QList<ScheduledTask>& tasks)
    {
        state = std::make_unique<RunState>(dir.path());
        state->load(log);
        return std::make_unique<Scheduler>(tasks, *state, launcher, log);
    }

    QDateTime local(const char* iso) const
    {
        return QDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).date(),
                         QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).time(), zone)
            .toUTC();
    }

    std::unique_ptr<RunState> state;
};
