#pragma once

// A private message bus and a fake service on it, for the tests of the D-Bus
// platform services: nothing reaches the machine's own buses.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// A dbus-daemon of its own, its socket in a folder of its own; ended with the
// object, and the folder removed. It starts none of the machine's services on
// demand (scripts/private-bus.conf).
class PrivateBus {
public:
    PrivateBus()
    {
        const QString socket = QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus"));
        daemon.start(QStringLiteral("dbus-daemon"), {"--config-file=" CORVALA_PRIVATE_BUS_CONFIG, "--nofork",
                                                     "--address=" + socket, "--print-address=1"});
        if (daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000))
            address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // SIGTERM lets it remove its socket; SIGKILL only if it does not end.
        daemon.terminate();
        if (!daemon.waitForFinished(5000)) {
            daemon.kill();
            daemon.waitForFinished(5000);
        }
    }
    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }
    QString address;

private:
    QTemporaryDir folder;
    QProcess daemon;
};

// Serves a fake on a thread of its own, since the calls under test block the test's thread.
class ServerThread : public QThread {
public:
    ServerThread(QString address, QDBusVirtualObject& object, QString path, QString service)
        : address(std::move(address)), object(object), path(std::move(path)), service(std::move(service))
    {
        object.moveToThread(this);
    }
    ~ServerThread() override
    {
        quit();
        wait();
    }
    bool serving = false;
    QSemaphore ready;

    // True once the fake answers under its name.
    bool startServing()
    {
        start();
        return ready.tryAcquire(1, 5000) && serving;
    }

protected:
    void run() override
    {
        const QString name = QStringLiteral("fake ") + service;
        {
            QDBusConnection server = QDBusConnection::connectToBus(address, name);
            serving = server.registerVirtualObject(path, &object, QDBusConnection::SubPath)
                && server.registerService(service);
            ready.release();
            exec();
            server.unregisterObject(path);
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    QString address;
    QDBusVirtualObject& object;
    QString path;
    QString service;
};

// A test with a fake service on a private bus; skipped without dbus-daemon.
class PrivateBusTest : public testing::Test {
protected:
    // The server's thread ends before the test's fake goes.
    void TearDown() override { server.reset(); }

    // Called from SetUp; a skip or a failure here keeps the test's body from running.
    void serve(QDBusVirtualObject& fake, const QString& path, const QString& service)
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_FALSE(bus.address.isEmpty());
        server = std::make_unique<ServerThread>(bus.address, fake, path, service);
        ASSERT_TRUE(server->startServing());
    }

    PrivateBus bus;
    std::unique_ptr<ServerThread> server;
};
