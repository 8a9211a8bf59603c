#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

// How many polkit checks may be in flight and wait; see CheckQueue.
struct CheckLimits {
    int total = 16;
    int perUid = 4;
    // Calls of one caller waiting behind its check in flight; more are refused at once.
    int waitingPerSender = 8;
};

// The polkit checks the helper has started and those still to start, bounded
// so that no caller holds up the others: one check in flight per caller (bus
// name), at most `perUid` in flight for one user and `total` for all, well
// below the 128 replies the system bus lets the helper await. The others
// wait; a free place goes to the user with the fewest checks in flight, so
// that a flood of calls from one user delays that user alone.
class CheckQueue {
public:
    using Limits = CheckLimits;
    using Check = std::function<void()>;

    explicit CheckQueue(Limits limits = {}) : limits(limits) {}

    // Starts `check` now, or when its turn comes; false, and nothing kept,
    // when `sender` already has as many calls waiting as it may.
    bool add(const QString& sender, uint uid, Check check);
    // The check of `sender` in flight is over: the next ones start.
    void finished(const QString& sender);

    // The user of a caller that has checks in flight or waiting, known without asking the bus.
    std::optional<uint> uidOf(const QString& sender) const;
    bool isFull(const QString& sender) const;
    int inFlight() const { return running; }
    int waiting() const { return queued; }

private:
    struct Sender {
        uint uid = 0;
        bool checking = false;
        std::deque<Check> waiting;
    };
    struct User {
        int checking = 0;
        // Its callers with calls waiting, in the order they take turns.
        QList<QString> turns;
    };

    void startWhatMay();
    bool startNext();
    void start(qsizetype userTurn, qsizetype senderTurn);

    Limits limits;
    QHash<QString, Sender> senders;
    QHash<uint, User> users;
    // The users with calls waiting, in the order they take turns.
    QList<uint> turns;
    int running = 0;
    int queued = 0;
};
