// polkit's authority for the smoke tests: answers on the private bus it is
// given, Authorised for every caller unless told otherwise.
// Usage: fake_polkit BUS_ADDRESS [refuse]
#include "fake_polkit.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fputs("usage: fake_polkit BUS_ADDRESS [refuse]\n", stderr);
        return 2;
    }
    FakePolkit polkit;
    if (args.value(2) == QStringLiteral("refuse"))
        polkit.answer(::getuid(), FakePolkit::Refused);
    QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("fake polkit"));
    if (!bus.registerVirtualObject(FakePolkit::path, &polkit, QDBusConnection::SubPath)
        || !bus.registerService(FakePolkit::service)) {
        std::fputs("fake_polkit: cannot serve on the bus\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
