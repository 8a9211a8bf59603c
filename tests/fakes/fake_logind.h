#pragma once

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QStringList>

// Answers as logind (org.freedesktop.login1) does to the calls the player
// makes, and notes each one. It runs on a private bus only.
class FakeLogind : public QDBusVirtualObject {
public:
    static inline const QString path = QStringLiteral("/org/freedesktop/login1");
    static inline const QString service = QStringLiteral("org.freedesktop.login1");

    ~FakeLogind() override;

    // The answer of each "Can..." method; "yes" when not set.
    QHash<QString, QString> canAnswers;
    // Methods that answer with an access-denied error instead.
    QStringList refused;
    // GetSessionByPID finds the caller's session "c7"; otherwise only its
    // user's graphical session "c2" is known (when `displaySession`).
    bool inSession = true;
    bool displaySession = true;
    // The users GetUser knows, by uid, with their Linger property; another
    // is no such user, as one logind has never seen.
    QHash<uint, bool> lingering;
    // Methods left unanswered, as by a logind that hangs.
    QStringList unanswered;

    // "PowerOff false", "Inhibit sleep Corvala <why> block", ..., with
    // "lock <n> released" where the taker of the n-th lock was seen to let it go.
    QStringList calls() const;
    // Whether the n-th inhibitor lock handed out is still held by its taker.
    bool lockHeld(int n) const;
    int locks() const;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusMessage reply(const QDBusMessage& message);
    bool held(int n) const;
    // Before each call is noted, so that a lock let go before a call shows before it.
    void noteReleases() const;

    mutable QMutex mutex;   // the bus delivers on the server's thread
    mutable QStringList noted;
    QList<int> lockEnds;    // the read ends of the locks' pipes
    mutable QList<bool> released;
};
