#include "logind_sleep_inhibitor.h"

#include "logind_bus.h"

#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

LogindSleepInhibitor::LogindSleepInhibitor(QString busAddress) : busAddress(std::move(busAddress)) {}

LogindSleepInhibitor::~LogindSleepInhibitor() { release(); }

void LogindSleepInhibitor::hold(const QString& reason)
{
    if (holding())
        return;
    const QDBusMessage reply = logind::callManager(
        busAddress, QStringLiteral("Inhibit"),
        {QStringLiteral("sleep"), QStringLiteral("Corvala"), reason, QStringLiteral("block")});
    if (!logind::succeeded(reply)) {
        qWarning("corvala: no lock against sleep from logind (%s); the computer may sleep while the task plays",
                 qPrintable(logind::errorText(reply)));
        return;
    }
    // The reply's copy closes with the reply; ours stays open until release.
    const auto descriptor = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    if (descriptor.isValid())
        lock = fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (lock < 0)
        qWarning("corvala: logind gave no lock to hold off sleep; the computer may sleep while the task plays");
}

void LogindSleepInhibitor::release()
{
    if (lock < 0)
        return;
    ::close(lock);
    lock = -1;
}
