#pragma once

#include "notifications.h"
#include "service_log.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimeZone>
#include <optional>

class Scheduler;

// The notice before a task: `noticeMinutes` before it falls due, one
// notification with its title and time and the actions "Skip this time" and
// "Play now", withdrawn when its time comes or the task no longer falls due
// then; until then the notifications send it again when a server appears.
// Holds no clock: the caller says when "now" is.
class TaskNotices : public QObject {
    Q_OBJECT

public:
    static inline const QString skipAction = QStringLiteral("skip");
    static inline const QString playAction = QStringLiteral("play");

    TaskNotices(Scheduler& scheduler, Notifications& notifications, int noticeMinutes, ServiceLog log);

    // Shows the notices due at `now`, withdraws those whose run has come, and
    // returns when the next notice is to be shown; none when no task falls due.
    std::optional<QDateTime> check(const QDateTime& now, const QTimeZone& zone);
    // A new notice time from the inputs; 0 shows none and withdraws those shown.
    void setNoticeMinutes(int minutes);

Q_SIGNALS:
    // An action settled a run: the next due time is to be reckoned anew.
    void settled();

private:
    struct Shown {
        QByteArray key;
        QDateTime due;
        int handle;
    };

    void actionInvoked(int handle, const QString& key);
    void withdrawPassed(const QDateTime& now);
    // A task deleted or moved since its notice: that run does not come.
    void withdrawStale(const QDateTime& now, const QTimeZone& zone);
    bool isShown(const QByteArray& key, const QDateTime& due) const;

    Scheduler& scheduler;
    Notifications& notifications;
    qint64 noticeSeconds;
    ServiceLog log;
    QList<Shown> shown;
    QTimeZone lastZone;
};
