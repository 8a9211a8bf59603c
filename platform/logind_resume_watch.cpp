#include "logind_resume_watch.h"

#include "dbus_call.h"

LogindResumeWatch::LogindResumeWatch(QString busAddress)
{
    connected = busAt(QDBusConnection::SystemBus, busAddress)
                    .connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                             QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                             SLOT(prepareForSleep(bool)));
}

void LogindResumeWatch::prepareForSleep(bool starting)
{
    if (!starting)
        emit resumed();
}
