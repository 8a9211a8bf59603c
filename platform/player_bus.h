#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The player's interface on the session bus, "org.corvala.Player" at
// "/org/corvala/Player": a running player takes a launch command line, or
// files to open, there instead of a second copy starting.
namespace PlayerBus {
inline const QString serviceName = QStringLiteral("org.corvala.Player");
inline const QString objectPath = QStringLiteral("/org/corvala/Player");
inline const QString interfaceName = QStringLiteral("org.corvala.Player");

// Hands `commandLine` to the player that holds the name; false, with the
// bus's reason, when none takes it. An empty address means the session bus.
bool launchInRunningPlayer(const QString& commandLine, QString& reason, const QString& busAddress = {});
// The same with the arguments of an "Open With", as the player takes them at start.
bool openInRunningPlayer(const QStringList& arguments, QString& reason, const QString& busAddress = {});
}

// The player's side. It claims the name before its windows are made, so that
// of two copies starting together only one keeps it; calls that come before
// the player serves them are held and given in order once it does. The
// signal LaunchPlaying(s) tells that a launch is heard.
class PlayerBusService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvala.Player")

public:
    PlayerBusService() = default;
    ~PlayerBusService() override;

    // False when the bus cannot be reached or another player holds the name.
    bool claim(const QString& busAddress = {});
    // Launch(s) calls `takeLaunch`, Open(as) `takeFiles`, on the object's thread.
    void serve(std::function<void(const QString&)> takeLaunch, std::function<void(const QStringList&)> takeFiles);
    // Calls are held again, never given: the windows they reach are gone.
    void stopServing();
    // The launch of `commandLine` is heard: the companion that started this
    // player for it waits for that.
    void reportPlaying(const QString& commandLine);

Q_SIGNALS:
    Q_SCRIPTABLE void LaunchPlaying(const QString& commandLine);

public Q_SLOTS:
    Q_SCRIPTABLE void Launch(const QString& commandLine);
    Q_SCRIPTABLE void Open(const QStringList& arguments);

private:
    void deliver(std::function<void()> call);

    std::function<void(const QString&)> takeLaunch;
    std::function<void(const QStringList&)> takeFiles;
    bool serving = false;
    QList<std::function<void()>> held;
    QString registeredAddress;
    bool registered = false;
};
