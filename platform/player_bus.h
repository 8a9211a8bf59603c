#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The player's interface on the session bus, "org.corvala.Player" at
// "/org/corvala/Player": a running player takes a launch command line there
// instead of a second copy starting.
namespace PlayerBus {
inline const QString serviceName = QStringLiteral("org.corvala.Player");
inline const QString objectPath = QStringLiteral("/org/corvala/Player");

// Hands `commandLine` to the player that holds the name; false, with the
// bus's reason, when none takes it. An empty address means the session bus.
bool launchInRunningPlayer(const QString& commandLine, QString& reason, const QString& busAddress = {});
}

// The player's side: Launch(s) calls `takeLaunch` on the object's thread.
class PlayerBusService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvala.Player")

public:
    explicit PlayerBusService(std::function<void(const QString&)> takeLaunch);
    ~PlayerBusService() override;

    // False when the bus cannot be reached or another player holds the name.
    bool registerOn(const QString& busAddress = {});

public Q_SLOTS:
    Q_SCRIPTABLE void Launch(const QString& commandLine);

private:
    std::function<void(const QString&)> takeLaunch;
    QString registeredAddress;
    bool registered = false;
};
