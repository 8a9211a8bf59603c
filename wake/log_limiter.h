#pragma once

#include <QHash>
#include <QString>
#include <functional>

// Lets one line of each kind through per interval and counts the rest, so
// that a flood of refused calls cannot fill the journal; the next line let
// through says how many were left out.
class LogLimiter {
public:
    using Clock = std::function<qint64()>;
    using Log = std::function<void(const QString&)>;

    static constexpr qint64 intervalSeconds = 10;

    // `now` gives the Unix seconds.
    LogLimiter(Clock now, Log log) : now(std::move(now)), log(std::move(log)) {}

    void line(const QString& kind, const QString& text);

private:
    struct Shown {
        qint64 at = 0;
        int leftOut = 0;
    };

    Clock now;
    Log log;
    QHash<QString, Shown> shown;
};
