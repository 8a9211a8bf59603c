#pragma once

#include "wake_clock.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <memory>

// A timerfd on CLOCK_REALTIME, armed for an absolute time and cancelled by
// the kernel whenever the clock is set, and a watch on /etc, where the zone
// is chosen: waiting costs no CPU and needs no polling.
class TimerFdWakeClock : public WakeClock {
    Q_OBJECT

public:
    // Throws AppError when the kernel gives no timer.
    TimerFdWakeClock();
    ~TimerFdWakeClock() override;

    QDateTime now() const override;
    QTimeZone zone() const override;
    void wakeAt(const std::optional<QDateTime>& at) override;

private:
    void timerReady();
    void etcChanged();

    int timerFd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    QFileSystemWatcher etc;
    QByteArray zoneId;
};
