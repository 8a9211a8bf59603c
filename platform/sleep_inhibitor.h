#pragma once

#include <QString>

// Keeps the computer from going to sleep while a lock is held.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // Takes the lock, with a reason the system shows; nothing while one is
    // held. A refusal goes to the standard error and leaves none held.
    virtual void hold(const QString& reason) = 0;
    virtual void release() = 0;
    virtual bool holding() const = 0;
};
