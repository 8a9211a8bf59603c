#pragma once

#include "notifications.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

// The notification while a scheduled task plays: its title and the actions
// "Stop" and "Snooze", from the task's first sound until its playing stops.
// Stop ends the task as the main window's Stop does, with its countdown and
// sleep lock; Snooze ends it the same way and plays the same launch again
// after the snooze minutes, with its volume, fade-in, stop or power action.
class TaskPlayingNotice : public QObject {
    Q_OBJECT

public:
    static inline const QString stopAction = QStringLiteral("stop");
    static inline const QString snoozeAction = QStringLiteral("snooze");

    struct Task {
        std::function<void()> stop;                           // the playing, the launch's timers and countdown
        std::function<void(const QString& commandLine, const QString& title)> relaunch;
        std::function<int()> snoozeMinutes;                   // read when Snooze is chosen
    };

    TaskPlayingNotice(Notifications& notifications, Task task);
    ~TaskPlayingNotice() override;

    // The launch of `commandLine` is heard: a snooze still waiting gives way to
    // it. `more` follows the notice's text, as what was done for the task to be heard.
    void taskSounding(const QString& commandLine, const QString& title, const QString& more = {});
    // Nothing plays any more, for whatever reason.
    void playingStopped();
    // The snooze is over: the launch plays again.
    void SnoozeTimerTimer();

    // A snooze that waits, for another player to go on with.
    struct Snooze {
        QString commandLine;
        QString title;
        int remainingMs = 0;
    };
    std::optional<Snooze> waitingSnooze() const;
    void resumeSnooze(const Snooze& snooze);

    // Single shot, the snooze minutes long; runs only while a snooze waits.
    QTimer SnoozeTimer;
    // The length of a snooze minute: a test shortens it to seconds.
    int snoozeMinuteMs = 60 * 1000;

private:
    void actionInvoked(int handle, const QString& key);
    void withdraw();

    Notifications& notifications;
    Task task;
    int shown = 0;
    QString commandLine;
    QString title;
};
