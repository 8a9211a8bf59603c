#include "log_limiter.h"

void LogLimiter::line(const QString& kind, const QString& text)
{
    const qint64 seconds = now();
    const auto last = shown.find(kind);
    if (last != shown.end() && seconds - last->at < intervalSeconds) {
        ++last->leftOut;
        return;
    }
    const int leftOut = last == shown.end() ? 0 : last->leftOut;
    log(leftOut == 0 ? text : QStringLiteral("%1 (and %2 more like it in the last %3 s)").arg(text).arg(leftOut).arg(seconds - last->at));
    shown.insert(kind, {seconds, 0});
}
