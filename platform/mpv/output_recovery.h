#pragma once

#include <QtGlobal>

#include <optional>

// Decides when the media engine reopens its sound output after playing to no
// real one (the sound server went away, or was not up yet at the first clip):
// soon after the loss, then less and less often, up to a ceiling, until a real
// output is back. It takes facts and times in and says when to reload; the
// device runs the reload and reports what came of it.
class OutputRecovery {
public:
    enum class Output {
        Real,         // something plays on a real output
        Lost,         // something plays, to no real output
        NotPlaying,   // nothing plays: no reload is worth it, and a loss stays known
    };
    // What a report changed, for the log.
    enum class Change { None, Lost, Back };

    static constexpr qint64 firstDelayMs = 250;
    static constexpr qint64 longestDelayMs = 2000;

    Change report(Output output, qint64 nowMs);
    // When the next reload falls due; none while nothing needs one.
    std::optional<qint64> reloadDueAt() const { return dueAt; }
    // True when a reload is due at nowMs: the caller runs it, and the next one
    // waits twice as long as this one did, at most longestDelayMs.
    bool takeReload(qint64 nowMs);

private:
    bool lost = false;
    qint64 delayMs = firstDelayMs;
    std::optional<qint64> dueAt;
};
