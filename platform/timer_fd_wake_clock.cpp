#include "timer_fd_wake_clock.h"

#include "app_error.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// The zone as chosen now: TZ, else the zone /etc/localtime links to. Read
// here rather than through a cache that might not see the link replaced.
QTimeZone currentZone()
{
    QByteArray id = qgetenv("TZ");
    if (id.startsWith(':'))
        id.remove(0, 1);
    if (id.isEmpty()) {
        const QString target = QFileInfo(QStringLiteral("/etc/localtime")).symLinkTarget();
        const qsizetype at = target.indexOf(QLatin1String("zoneinfo/"));
        if (at >= 0)
            id = target.mid(at + 9).toUtf8();
    }
    const QTimeZone zone(id);
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

itimerspec expiryAt(const std::optional<QDateTime>& at)
{
    itimerspec expiry{};
    if (!at)
        return expiry;   // all zero: disarmed
    const qint64 ms = std::max<qint64>(at->toMSecsSinceEpoch(), 1);
    expiry.it_value.tv_sec = time_t(ms / 1000);
    expiry.it_value.tv_nsec = long(ms % 1000) * 1000000L;
    return expiry;
}

}

TimerFdWakeClock::TimerFdWakeClock() : zoneId(currentZone().id())
{
    timerFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd < 0)
        throw AppError(QStringLiteral("No real-time timer: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    notifier = std::make_unique<QSocketNotifier>(timerFd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &TimerFdWakeClock::timerReady);
    // /etc/localtime is replaced, not written, when the zone changes: watch its folder.
    etc.addPath(QStringLiteral("/etc"));
    connect(&etc, &QFileSystemWatcher::directoryChanged, this, &TimerFdWakeClock::etcChanged);
}

TimerFdWakeClock::~TimerFdWakeClock()
{
    notifier.reset();
    ::close(timerFd);
}

QDateTime TimerFdWakeClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone TimerFdWakeClock::zone() const
{
    // Read anew each time, so that a change of zone counts from the next check.
    return currentZone();
}

void TimerFdWakeClock::wakeAt(const std::optional<QDateTime>& at)
{
    const itimerspec expiry = expiryAt(at);
    // A clock set between the read of the time and this call also cancels the
    // timer; the next read reports it and the caller checks again.
    if (timerfd_settime(timerFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &expiry, nullptr) != 0)
        qWarning("corvala-service: the timer cannot be armed: %s", strerror(errno));
}

void TimerFdWakeClock::timerReady()
{
    std::uint64_t expirations = 0;
    // ECANCELED: the clock was set. Either way the times are checked again.
    if (::read(timerFd, &expirations, sizeof expirations) < 0 && errno == EAGAIN)
        return;
    emit woke();
}

void TimerFdWakeClock::etcChanged()
{
    const QByteArray id = currentZone().id();
    if (id == zoneId)
        return;
    zoneId = id;
    emit woke();
}
