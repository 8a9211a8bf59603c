#pragma once

#include <QString>
#include <functional>

// What became of one wake request.
struct WakeAnswer {
    enum Kind {
        Taken,
        // polkit said no, or the time itself was refused: the same request
        // would get the same answer.
        Refused,
        // The helper was not reached or could not finish (no bus, no helper,
        // no reply, polkit not reached, too busy): worth asking again later.
        Failed,
    };
    Kind kind = Taken;
    // The D-Bus error's name, which tells one kind of failure from another, and its message.
    QString error;
    QString message;

    QString text() const { return error + QStringLiteral(": ") + message; }
};

// The computer woken from suspend at a time, by the wake helper on the system bus.
class WakeAlarm {
public:
    using Answer = std::function<void(const WakeAnswer&)>;

    virtual ~WakeAlarm() = default;
    // Asks for the wake at `unixSeconds`, 0 for none; `answer` is called
    // later, from the event loop.
    virtual void set(quint64 unixSeconds, Answer answer) = 0;
};
