#include "schedule_inputs.h"

#include "daily_settings.h"
#include "file_name.h"
#include "ini_file.h"
#include "program_directory.h"
#include "task_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The volume of a daily setting whose "vol1" is missing: the player would
// take its slider's position, which the companion cannot see.
constexpr int dailyVolumeWithoutSetting = 100;

// A file that is there but cannot be opened, as opposed to one that is missing.
bool unreadable(const QString& path)
{
    QFile file(path);
    return file.exists() && !file.open(QIODevice::ReadOnly);
}

QDateTime writtenAt(const QString& path)
{
    return QFileInfo(path).lastModified().toUTC();
}

void readTaskFile(const QString& directory, const ServiceLog& log, QList<ScheduledTask>& tasks)
{
    TaskFile file(directory);
    if (!file.load()) {
        if (QFileInfo::exists(file.path()))
            log(QStringLiteral("%1 cannot be read: no task runs until the next restart").arg(file.path()));
        return;
    }
    const QDateTime written = writtenAt(file.path());
    QSet<QByteArray> seen;
    for (qsizetype row = 0; row < file.count(); ++row) {
        const QByteArray& line = file.lines().at(row);
        const TaskLine task = readTaskLine(line);
        const QString name = QStringLiteral("line %1 \"%2\"").arg(row + 1).arg(task.record.title);
        if (task.damaged) {
            log(QStringLiteral("autoplay.dat %1 is damaged and does not run").arg(name));
            continue;
        }
        if (!task.listChecked)
            continue;
        // The same line twice is one task: the player would only start once.
        const QByteArray key = taskKey(line);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        tasks.append({QStringLiteral("autoplay.dat ") + name, key, task.record, written});
    }
}

void readDailyTask(const QString& directory, const ServiceLog& log, QList<ScheduledTask>& tasks)
{
    const QString path = programFile(directory, QStringLiteral("auto.ini"));
    if (unreadable(path)) {
        log(QStringLiteral("%1 cannot be read: the daily auto-play does not run until the next restart").arg(path));
        return;
    }
    const std::optional<TaskRecord> record = dailyTaskRecord(readDailySettings(IniFile(path), dailyVolumeWithoutSetting));
    if (!record)
        return;
    tasks.append({QStringLiteral("the daily auto-play"), taskKey("daily*" + FileName::toBytes(buildTaskLine(*record))), *record,
                  writtenAt(path)});
}

}

std::optional<TaskRecord> dailyTaskRecord(const DailySettings& daily)
{
    TaskRecord record;
    record.startTime = daily.time;
    if (daily.days[0]) {
        record.frequency = TaskFrequency::everyDay();
    } else {
        // "w1" is Sunday, "w2" to "w7" Monday to Saturday; the record counts from Monday.
        record.frequency = TaskFrequency::weekly();
        record.days[6] = daily.days[1];
        for (std::size_t day = 2; day < daily.days.size(); ++day)
            record.days[day - 2] = daily.days[day];
        if (std::find(record.days.begin(), record.days.end(), true) == record.days.end())
            return std::nullopt;
    }
    record.finishedAfterMinutes = daily.playAllTheTime ? -1 : daily.playMinutes;
    record.powerAction = daily.autoOff ? daily.powerAction : -1;
    record.noticeSeconds = daily.noticeSeconds;
    record.volume = daily.targetVolume;
    record.fadeInMinutes = daily.fadeInMinutes;
    // An empty playlist plays the player's default playlist.
    record.title = QStringLiteral("Daily auto-play");
    return record;
}

QStringList scheduleInputNames()
{
    return {QStringLiteral("autoplay.dat"), QStringLiteral("auto.ini")};
}

QList<ScheduledTask> readScheduledTasks(const QString& directory, const ServiceLog& log)
{
    QList<ScheduledTask> tasks;
    readTaskFile(directory, log, tasks);
    readDailyTask(directory, log, tasks);
    return tasks;
}
