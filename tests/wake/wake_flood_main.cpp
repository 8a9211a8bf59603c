// A flood of SetWakeAlarm calls for the wake helper's tests, run as another
// user: CONNECTIONS connections to the bus, each sending CALLS calls at once
// and waiting for their answers. Prints "sent" when all are on their way and
// "answer <error name or ok>" for each answer.
// Usage: wake_flood BUS_ADDRESS CONNECTIONS CALLS
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: wake_flood BUS_ADDRESS CONNECTIONS CALLS\n", stderr);
        return 2;
    }
    const int connections = args[2].toInt();
    const int calls = args[3].toInt();
    const qulonglong at = qulonglong(QDateTime::currentSecsSinceEpoch() + 3600);
    for (int c = 0; c < connections; ++c) {
        QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("flood %1").arg(c));
        if (!bus.isConnected()) {
            std::fprintf(stderr, "wake_flood: no bus: %s\n", qPrintable(bus.lastError().message()));
            return 1;
        }
        for (int k = 0; k < calls; ++k) {
            QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.corvala.Wake1"), QStringLiteral("/org/corvala/Wake1"),
                                                               QStringLiteral("org.corvala.Wake1"), QStringLiteral("SetWakeAlarm"));
            call << QVariant::fromValue(at);
            auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 120000), &app);
            QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher] {
                watcher->deleteLater();
                const QString answer = watcher->isError() ? watcher->error().name() : QStringLiteral("ok");
                std::printf("answer %s\n", qPrintable(answer));
                std::fflush(stdout);
            });
        }
    }
    std::puts("sent");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
