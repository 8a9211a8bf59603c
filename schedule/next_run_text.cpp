#include "next_run_text.h"

#include "due_time.h"

#include <QLocale>

namespace {

QString localText(const QDateTime& at, const QTimeZone& zone, const char* pattern)
{
    return QLocale().toString(at.toTimeZone(zone), QString::fromLatin1(pattern));
}

}

QString nextRunText(const TaskRecord& record, const QDateTime& now, const QTimeZone& zone,
                    const std::optional<QDateTime>& settled, NextRunNotes notes)
{
    QString noted;
    if (notes.wakes)
        noted += QStringLiteral(", wakes the PC");
    if (notes.onlyWhileLoggedIn)
        noted += QStringLiteral(", only while logged in");
    const QString never = QStringLiteral("Next: never");
    const std::optional<QDateTime> first = nextDueTime(record, now, zone);
    if (!first)
        return never;
    if (!settled || *settled < *first)
        return QStringLiteral("Next: ") + localText(*first, zone, "ddd dd.MM.yyyy HH:mm:ss") + noted;
    // The companion plays nothing up to its settled time, as its own next time does.
    const std::optional<QDateTime> after = nextDueTime(record, *settled, zone);
    const QString skipped = QStringLiteral(" (%1 skipped)").arg(localText(*first, zone, "ddd dd.MM."));
    if (!after)
        return never + skipped;
    return QStringLiteral("Next: ") + localText(*after, zone, "ddd dd.MM.yyyy HH:mm:ss") + noted + skipped;
}
