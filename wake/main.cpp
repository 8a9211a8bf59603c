#include "app_error.h"
#include "wake_alarms.h"
#include "wake_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDBusConnection>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

void logLine(const QString& line)
{
    std::fprintf(stderr, "corvala-wake-helper: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// systemd's StateDirectory= hands the folder over in STATE_DIRECTORY (the
// first of a list); started by the bus alone, the helper makes it itself.
QString defaultStateFile()
{
    const QString given = qEnvironmentVariable("STATE_DIRECTORY").section(QLatin1Char(':'), 0, 0);
    const QString folder = given.isEmpty() ? QStringLiteral("/var/lib/corvala") : given;
    return folder + QStringLiteral("/wake-alarms");
}

}

// Started by the system bus as root for org.corvala.Wake1; ends after a minute without calls.
int main(int argc, char** argv)
{
    // The kept times are the users' own business: the state is readable by root only.
    ::umask(077);
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    const QCommandLineOption rtcFile(QStringLiteral("rtc-file"), QStringLiteral("A plain file instead of the clock's alarm."),
                                     QStringLiteral("PATH"), QStringLiteral("/sys/class/rtc/rtc0/wakealarm"));
    const QCommandLineOption stateFile(QStringLiteral("state-file"), QStringLiteral("Where the users' wake times are kept."),
                                       QStringLiteral("PATH"), defaultStateFile());
    options.addOptions({rtcFile, stateFile});
    options.process(app);

    std::unique_ptr<WakeAlarms> alarms;
    try {
        alarms = std::make_unique<WakeAlarms>(options.value(stateFile), options.value(rtcFile), QDateTime::currentSecsSinceEpoch());
    } catch (const AppError& error) {
        logLine(QStringLiteral("not started, nothing written: %1").arg(error.message()));
        return 1;
    }
    try {
        alarms->restore();
    } catch (const AppError& error) {
        logLine(QStringLiteral("the kept alarm cannot be set again: %1").arg(error.message()));
    }
    WakeService service(*alarms, [] { return QDateTime::currentSecsSinceEpoch(); }, logLine);
    QObject::connect(&service, &WakeService::idleTimedOut, &app, &QCoreApplication::quit);
    if (!service.serve(QDBusConnection::systemBus())) {
        logLine(QStringLiteral("%1 cannot be served on the system bus: %2")
                    .arg(WakeService::serviceName, QDBusConnection::systemBus().lastError().message()));
        return 1;
    }
    return QCoreApplication::exec();
}
