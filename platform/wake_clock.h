#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <optional>

// The real-time clock as the companion waits on it: the time and the zone
// now, and one wake-up armed for a time. It also wakes, at once, when the
// clock is set (by hand, by time synchronisation, after a suspend) or the
// time zone changes.
class WakeClock : public QObject {
    Q_OBJECT

public:
    virtual QDateTime now() const = 0;
    virtual QTimeZone zone() const = 0;
    // Replaces the time armed before; none disarms.
    virtual void wakeAt(const std::optional<QDateTime>& at) = 0;

Q_SIGNALS:
    void woke();
};
