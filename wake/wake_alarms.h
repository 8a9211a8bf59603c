#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The wake times that users asked for, one per user, and the real-time
// clock's wake alarm set to the earliest of them. The times are kept in a
// file, so that they outlive the helper. Times are Unix seconds.
//
// The helper runs as root, so the state is reached only through its folder
// opened without following links, owned by the helper's user and writable by
// no one else; a link at the file or the folder is refused.
class WakeAlarms {
public:
    enum class Request { Accepted, InThePast, TooFarAhead };

    static constexpr qint64 furthestAhead = 366LL * 24 * 60 * 60;

    // Reads the kept times from `stateFile` that are still ahead of `now` and
    // within the bound, and removes the temporary files an interrupted save
    // left beside it; writes the alarm into `rtcFile` (the clock's wakealarm
    // file, or a plain file in tests). Throws AppError when the state's
    // folder or file is not safe to use.
    WakeAlarms(QString stateFile, QString rtcFile, qint64 now);

    // Whether `at` may be asked for at `now`: 0 (no wake) or a time after
    // `now`, at most 366 days ahead.
    static Request check(quint64 at, qint64 now);

    // Keeps `at` as the user's wake time (0 drops it), forgets the times that
    // have passed, saves the rest and sets the alarm to the earliest, or none.
    // `at` must have passed check(). Throws AppError when the file or the
    // clock cannot be written.
    void set(uint uid, quint64 at, qint64 now);

    // Sets the clock to the earliest kept time, if any: an alarm lost to a
    // stop between the clock's two writes comes back at the next start.
    // Throws AppError when the clock cannot be written.
    void restore() const;

    const QMap<uint, qint64>& times() const { return kept; }
    std::optional<qint64> earliest() const;

private:
    void load(qint64 now);
    void save(const QMap<uint, qint64>& times) const;
    void program() const;

    QString stateFile;
    QString rtcFile;
    QMap<uint, qint64> kept;
};
