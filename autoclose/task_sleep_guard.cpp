#include "task_sleep_guard.h"

#include "player.h"
#include "sleep_inhibitor.h"

#include <QFileInfo>

TaskSleepGuard::TaskSleepGuard(SleepInhibitor& inhibitor, Player& player) : inhibitor(inhibitor)
{
    connect(&player, &Player::playingStopped, this, [this] { this->inhibitor.release(); });
}

TaskSleepGuard::~TaskSleepGuard() { inhibitor.release(); }

void TaskSleepGuard::taskSounding(const QString& playlist)
{
    inhibitor.hold(reason(playlist));
}

QString TaskSleepGuard::reason(const QString& playlist)
{
    // A launch without a playlist of its own plays the default one.
    const QString name = playlist.isEmpty() ? QStringLiteral("default.m3u") : QFileInfo(playlist).fileName();
    return QStringLiteral("Playing the scheduled task of %1").arg(name);
}
