#pragma once

// A private PulseAudio server for the tests of the real sound output, in a
// folder of its own, with two null sinks: nothing reaches the desktop's sound
// server or its volume. While it lives, this process's libpulse clients
// (and libmpv's) go to it.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <utility>
#include <vector>

// Sets variables of this process while it lives; the old values come back after.
class ScopedEnvironment {
public:
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    void set(const QByteArray& name, const QByteArray& value)
    {
        const bool wasSet = qEnvironmentVariableIsSet(name.constData());
        saved.emplace_back(name, wasSet ? qgetenv(name.constData()) : QByteArray());
        qputenv(name.constData(), value);
    }

private:
    std::vector<std::pair<QByteArray, QByteArray>> saved;
};

// Points this process's sound clients at `folder`: a server socket there, a
// client configuration that starts no server and keeps its cookie there.
inline void useSoundServerIn(ScopedEnvironment& environment, const QString& folder, const QString& socket)
{
    const QString config = folder + QStringLiteral("/client.conf");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write("autospawn = no\ncookie-file = " + QFile::encodeName(folder) + "/client-cookie\n");
    environment.set("PULSE_CLIENTCONFIG", QFile::encodeName(config));
    environment.set("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    // libmpv tries PipeWire first: no PipeWire socket here.
    environment.set("PIPEWIRE_RUNTIME_DIR", QFile::encodeName(folder));
}

class PrivateSoundServer {
public:
    static inline const QString firstSink = QStringLiteral("first");
    static inline const QString secondSink = QStringLiteral("second");

    // `ready` tells when the server answers.
    explicit PrivateSoundServer(const std::function<bool()>& ready)
    {
        const QString dir = folder.path();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            environment.insert(QString::fromLatin1(name), dir);
        // No desktop bus to register on.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + dir + "/no-bus");
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + dir + "/no-bus");
        daemon.setProcessEnvironment(environment);
        daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString socket = dir + QStringLiteral("/native");
        daemon.start(QStringLiteral("pulseaudio"),
                     {"-n", "--daemonize=no", "--system=no", "--use-pid-file=no", "--exit-idle-time=-1",
                      "--disallow-exit", "--log-target=file:" + dir + "/log",
                      "-L", "module-null-sink sink_name=" + firstSink + " rate=44100 channels=2",
                      "-L", "module-null-sink sink_name=" + secondSink + " rate=44100 channels=2",
                      "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"});
        if (!daemon.waitForStarted(5000))
            return;
        useSoundServerIn(clients, dir, socket);
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(50)) {
            if (daemon.state() != QProcess::Running)
                return;
            if (QFile::exists(socket) && ready()) {
                running = true;
                return;
            }
        }
    }
    ~PrivateSoundServer()
    {
        daemon.terminate();
        if (!daemon.waitForFinished(5000)) {
            daemon.kill();
            daemon.waitForFinished(5000);
        }
    }
    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }

    bool running = false;

private:
    QTemporaryDir folder;
    QProcess daemon;
    ScopedEnvironment clients;
};
