// logind for the smoke tests: answers on the private bus it is given and
// writes each call to a log, one line each, with "lock <n> released" when the
// taker of an inhibitor lock lets it go. SIGUSR1 makes it tell of the end of
// a sleep: PrepareForSleep(true), then PrepareForSleep(false).
// Usage: fake_logind BUS_ADDRESS LOG_FILE [ANSWER_OF_EVERY_CAN_METHOD]
#include "fake_logind.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t resumeAsked = 0;

void prepareForSleep(QDBusConnection& bus, bool starting)
{
    QDBusMessage signal = QDBusMessage::createSignal(FakeLogind::path, QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << starting;
    bus.send(signal);
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: fake_logind BUS_ADDRESS LOG_FILE [ANSWER]\n", stderr);
        return 2;
    }
    FakeLogind logind;
    if (args.size() > 3)
        for (const char* method : {"CanPowerOff", "CanHibernate", "CanSuspend", "CanReboot"})
            logind.canAnswers[method] = args[3];
    QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("fake logind"));
    if (!bus.registerVirtualObject(FakeLogind::path, &logind, QDBusConnection::SubPath)
        || !bus.registerService(FakeLogind::service)) {
        std::fputs("fake_logind: cannot serve on the bus\n", stderr);
        return 1;
    }
    QFile log(args[2]);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;

    std::signal(SIGUSR1, [](int) { resumeAsked = 1; });
    int written = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (resumeAsked) {
            resumeAsked = 0;
            prepareForSleep(bus, true);
            prepareForSleep(bus, false);
        }
        const QStringList calls = logind.calls();
        for (; written < calls.size(); ++written)
            log.write(calls[written].toUtf8() + '\n');
        log.flush();
    });
    watch.start(20);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
