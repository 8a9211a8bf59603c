// The systemd user manager for the smoke tests: answers on the private bus it
// is given, with the Environment property made of the further arguments, or
// of the lines FILE holds at each read with --environment-file, and writes
// each call to a log, one line each. Until EnableUnitFiles the unit has no
// file with --not-installed, as a build's before the user's first install,
// and is disabled with --disabled, as a package's.
// Usage: fake_systemd BUS_ADDRESS LOG_FILE [--not-installed | --disabled] [--environment-file FILE] [NAME=value...]
#include "fake_systemd.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: fake_systemd BUS_ADDRESS LOG_FILE [--not-installed | --disabled] [--environment-file FILE] "
                   "[NAME=value...]\n",
                   stderr);
        return 2;
    }
    FakeSystemd systemd;
    QStringList rest = args.mid(3);
    if (!rest.isEmpty() && rest.first() == QLatin1String("--not-installed")) {
        systemd.installed = false;
        systemd.unitFileState = QStringLiteral("disabled");
        rest.removeFirst();
    } else if (!rest.isEmpty() && rest.first() == QLatin1String("--disabled")) {
        systemd.unitFileState = QStringLiteral("disabled");
        rest.removeFirst();
    }
    if (rest.size() >= 2 && rest.first() == QLatin1String("--environment-file")) {
        systemd.environmentFile = rest[1];
        rest = rest.mid(2);
    }
    systemd.environment = rest;
    QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("fake systemd"));
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), &systemd, QDBusConnection::SubPath)
        || !bus.registerService(QStringLiteral("org.freedesktop.systemd1"))) {
        std::fputs("fake_systemd: cannot serve on the bus\n", stderr);
        return 1;
    }
    QFile log(args[2]);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;

    qsizetype written = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QMutexLocker lock(&systemd.mutex);
        for (; written < systemd.calls.size(); ++written)
            log.write(systemd.calls[written].toUtf8() + '\n');
        log.flush();
    });
    watch.start(20);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
