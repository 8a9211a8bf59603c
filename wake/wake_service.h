#pragma once

#include "check_queue.h"
#include "log_limiter.h"
#include "polkit_check.h"
#include "wake_alarms.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <functional>

struct WakeServiceLimits {
    CheckLimits checks;
    // polkit answers at once when it asks no one; a check it leaves
    // unanswered is given up, so that its turn goes to the next.
    int polkitTimeoutMs = 15 * 1000;
};

// org.corvala.Wake1 on the system bus: each caller that polkit allows, without
// asking anyone, sets its own wake time. polkit is asked about one call of a
// caller at a time, the callers' turns shared fairly among users (CheckQueue).
// The helper ends after a minute without calls; the bus starts it again for
// the next one.
class WakeService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvala.Wake1")

public:
    static inline const QString serviceName = QStringLiteral("org.corvala.Wake1");
    static inline const QString objectPath = QStringLiteral("/org/corvala/Wake1");
    static inline const QString action = QStringLiteral("org.corvala.wake.set");
    static constexpr int idleMilliseconds = 60 * 1000;

    using Clock = std::function<qint64()>;
    using Limits = WakeServiceLimits;

    // `now` gives the Unix seconds; `log` takes a line for the standard error.
    WakeService(WakeAlarms& alarms, Clock now, std::function<void(const QString&)> log, Limits limits = {});

    // Serves on `bus` under serviceName; false when the name cannot be had.
    bool serve(QDBusConnection on);

    const QTimer& idleTimer() const { return idle; }

public Q_SLOTS:
    Q_SCRIPTABLE void SetWakeAlarm(qulonglong unixSeconds);

Q_SIGNALS:
    void idleTimedOut();

private:
    void check(const QDBusMessage& call, uint uid, qulonglong unixSeconds);
    void polkitAnswered(const QDBusMessage& call, uint uid, qulonglong unixSeconds, const PolkitAnswer& answer);
    void authorised(const QDBusMessage& call, uint uid, qulonglong unixSeconds);
    void finish();

    WakeAlarms& alarms;
    Clock now;
    std::function<void(const QString&)> log;
    LogLimiter limitedLog;
    Limits limits;
    CheckQueue checks;
    QDBusConnection bus{QString()};
    QTimer idle;
    // Calls not answered yet: waiting for their check or in it.
    int pending = 0;
};
