// A notification server for the smoke tests: serves on the private bus it is
// given and writes each call to a log, one line each. An action is sent back
// with dbus-send ... org.corvala.test.Notifications.Invoke uint32:ID string:KEY.
// Usage: fake_notification_server BUS_ADDRESS LOG_FILE
#include "fake_notification_server.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: fake_notification_server BUS_ADDRESS LOG_FILE\n", stderr);
        return 2;
    }
    FakeNotificationServer server;
    QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("fake notifications"));
    if (!bus.registerVirtualObject(FakeNotificationServer::path, &server, QDBusConnection::SubPath)
        || !bus.registerService(FakeNotificationServer::service)) {
        std::fputs("fake_notification_server: cannot serve on the bus\n", stderr);
        return 1;
    }
    QFile log(args[2]);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;

    int written = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QStringList calls = server.calls();
        for (; written < calls.size(); ++written)
            log.write(calls[written].toUtf8() + '\n');
        log.flush();
    });
    watch.start(20);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
