#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The player's interface on the session bus, "org.corvala.Player" at
// "/org/corvala/Player": a running player takes a launch command line, or
// files to open, there instead of a second copy starting. A player without a
// window hands what it plays over to a copy that has one.
namespace PlayerBus {
inline const QString serviceName = QStringLiteral("org.corvala.Player");
inline const QString objectPath = QStringLiteral("/org/corvala/Player");
inline const QString interfaceName = QStringLiteral("org.corvala.Player");

// A file name or launch line as it goes on the bus, whose strings are UTF-8,
// and back: one holding bytes that are not UTF-8 goes as those bytes escaped.
QString toBusText(const QString& text);
QString fromBusText(const QString& text);

// Hands `commandLine` to the player that holds the name; false, with the
// bus's reason, when none takes it. `taskTitle` names the task it comes from,
// empty when none does. An empty address means the session bus.
bool launchInRunningPlayer(const QString& commandLine, QString& reason, const QString& busAddress = {},
                           const QString& taskTitle = {});
// The same with the arguments of an "Open With", as the player takes them at start.
bool openInRunningPlayer(const QStringList& arguments, QString& reason, const QString& busAddress = {});
// Whether the running player shows windows; none when no player answers.
std::optional<bool> runningPlayerHasWindow(const QString& busAddress = {});
// Shows and raises the running player's windows; false when none answers.
bool raiseRunningPlayer(QString& reason, const QString& busAddress = {});

// What a player without a window gave up: what it played, and the bus
// connection it answers Quit() on until the taker plays.
struct HandOver {
    QVariantMap state;
    QString giver;
};
// Takes what the running player plays, when it runs without a window; it
// then lets the bus name go and plays on until quitGiver().
std::optional<HandOver> takeOverRunningPlayer(QString& reason, const QString& busAddress = {});
void quitGiver(const QString& giver, const QString& busAddress = {});
}

// The player's side. It claims the name before its windows are made, so that
// of two copies starting together only one keeps it; calls that come before
// the player serves them are held and given in order once it does. The
// signal LaunchPlaying(s) tells that a launch is heard.
class PlayerBusService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvala.Player")

public:
    struct Handlers {
        std::function<void(const QString& commandLine, const QString& taskTitle)> launch;
        std::function<void(const QStringList&)> open;
        std::function<void()> raise;
        // What plays, for a copy with a window; only asked while this one has none.
        std::function<QVariantMap()> handOver;
    };

    PlayerBusService() = default;
    ~PlayerBusService() override;

    // False when the bus cannot be reached or another player holds the name.
    bool claim(const QString& busAddress = {});
    // Claims again, for a while, the name a player that handed over lets go.
    bool claimWithin(int ms, const QString& busAddress = {});
    // After a hand-over whose taker was never heard: the name back, and the calls served again.
    bool reclaim();
    void setHasWindow(bool shown) { windowShown = shown; }
    // Calls are given to `handlers` on the object's thread from now on.
    void serve(Handlers handlers);
    // Calls are held again, never given: the windows they reach are gone.
    void stopServing();
    // The launch of `commandLine` is heard: the companion that started this
    // player for it waits for that.
    void reportPlaying(const QString& commandLine);

Q_SIGNALS:
    Q_SCRIPTABLE void LaunchPlaying(const QString& commandLine);
    // What plays was handed over; the bus name is free for the taker.
    void handedOver();
    // The taker plays: this player, which handed over, ends.
    void quitAsked();

public Q_SLOTS:
    Q_SCRIPTABLE void Launch(const QString& commandLine);
    Q_SCRIPTABLE void LaunchTask(const QString& commandLine, const QString& taskTitle);
    Q_SCRIPTABLE void Open(const QStringList& arguments);
    Q_SCRIPTABLE void Raise();
    Q_SCRIPTABLE bool HasWindow() const { return windowShown; }
    Q_SCRIPTABLE QVariantMap HandOver();
    Q_SCRIPTABLE void Quit();

private:
    void deliver(std::function<void()> call);
    void releaseName();

    Handlers handlers;
    bool serving = false;
    bool windowShown = false;
    QList<std::function<void()>> held;
    QString registeredAddress;
    bool registered = false;
    bool nameHeld = false;
    bool givenAway = false;
};
