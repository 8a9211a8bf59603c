#pragma once

#include <QString>
#include <functional>
#include <optional>

// The computer woken from suspend at a time, by the wake helper on the system bus.
class WakeAlarm {
public:
    // Nothing when the helper took the time, else its reason.
    using Answer = std::function<void(const std::optional<QString>& refusal)>;

    virtual ~WakeAlarm() = default;
    // Asks for the wake at `unixSeconds`, 0 for none; `answer` is called
    // later, from the event loop.
    virtual void set(quint64 unixSeconds, Answer answer) = 0;
};
