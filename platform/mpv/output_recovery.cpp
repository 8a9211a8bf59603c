#include "output_recovery.h"

#include <algorithm>

OutputRecovery::Change OutputRecovery::report(Output output, qint64 nowMs)
{
    switch (output) {
    case Output::Real: {
        const bool wasLost = lost;
        lost = false;
        dueAt.reset();
        return wasLost ? Change::Back : Change::None;
    }
    case Output::Lost: {
        const bool wasLost = lost;
        lost = true;
        // A reload that found no output yet reports the loss again: the
        // schedule stays. A fresh loss, or playing again after a halt, starts it.
        if (!dueAt) {
            delayMs = firstDelayMs;
            dueAt = nowMs + delayMs;
        }
        return wasLost ? Change::None : Change::Lost;
    }
    case Output::NotPlaying:
        dueAt.reset();
        return Change::None;
    }
    return Change::None;
}

bool OutputRecovery::takeReload(qint64 nowMs)
{
    if (!dueAt || nowMs < *dueAt)
        return false;
    delayMs = std::min(delayMs * 2, longestDelayMs);
    dueAt = nowMs + delayMs;
    return true;
}
