#pragma once

#include "last_run.h"
#include "task_record.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A task the companion runs: a line of autoplay.dat or the daily auto-play.
struct ScheduledTask {
    QString name;          // for the log
    QByteArray key;        // what the run state knows it by: a digest of what it is
    TaskRecord record;
    QDateTime knownSince;  // when the file that holds it was written

    // The argument the player is started with: fields 11 to 16.
    QString launchCommandLine() const;
    // How late a missed run may still start: its playing time, 10 minutes when
    // it has none.
    qint64 catchUpSeconds() const;
};
