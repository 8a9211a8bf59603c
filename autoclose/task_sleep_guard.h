#pragma once

#include <QObject>

class Player;
class SleepInhibitor;

// Keeps the computer awake while a scheduled task plays, so that a music clock
// is not cut off by the system's sleep: from the launch's first sound until
// the playing stops (the launch's own stop, the user's Stop, the end of the
// play order, the Stop before a power action) or the program ends.
class TaskSleepGuard : public QObject {
    Q_OBJECT

public:
    TaskSleepGuard(SleepInhibitor& inhibitor, Player& player);
    ~TaskSleepGuard() override;

    void taskSounding(const QString& playlist);

    // The reason the system shows for the lock: it names the task's playlist.
    static QString reason(const QString& playlist);

private:
    SleepInhibitor& inhibitor;
};
