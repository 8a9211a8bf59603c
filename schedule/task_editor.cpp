#include "task_editor.h"

#include "daily_auto_play.h"
#include "task_file.h"

#include <QDir>

TaskEditorFields openingFields(const QDateTime& now, int playerVolume, const QString& programDirectory)
{
    TaskEditorFields fields;
    const QDate today = now.date();
    fields.annualMonth = QString::number(today.month());
    fields.annualDay = fields.monthlyDay = QString::number(today.day());
    fields.onceDate = today;
    const QTime time = now.time();
    fields.startTime = QTime(time.hour(), time.minute(), time.second());
    fields.volume = playerVolume;
    fields.playlistFile = QDir(programDirectory).filePath(QStringLiteral("default.m3u"));
    return fields;
}

void showTaskLine(TaskEditorFields& fields, const TaskLine& line)
{
    const TaskRecord& record = line.record;
    const auto has = [&line](int field) { return line.read.test(field); };
    // A damaged line is never run and shows unticked in the list: the box agrees.
    fields.enabled = record.enabled && !line.damaged;
    if (has(16))
        fields.title = record.title;
    if (has(15))
        fields.playlistFile = record.playlistFile;

    const TaskFrequency& frequency = record.frequency;
    if (has(2))
        fields.frequency = frequency.kind;
    switch (has(2) ? frequency.kind : Frequency::EveryDay) {
    case Frequency::Once:
        if (const QDate date = frequency.onceDate(); date.isValid())
            fields.onceDate = date;
        break;
    case Frequency::Annualy:
        fields.annualMonth = frequency.month;
        fields.annualDay = frequency.day;
        break;
    case Frequency::Monthly:
        fields.monthlyDay = frequency.day;
        break;
    case Frequency::EveryDay:
    case Frequency::Weekly:
        break;
    }
    for (std::size_t day = 0; day < fields.days.size(); ++day)
        if (has(3 + int(day)))
            fields.days[day] = record.days[day];
    if (has(TaskLine::StartTime))
        fields.startTime = record.startTime;

    if (has(TaskLine::FinishedAfter) && record.finishedAfterMinutes != -1) {
        fields.finishedAfter = true;
        fields.finishedMinutes = record.finishedAfterMinutes;
    }
    if (has(TaskLine::PowerAction) && record.powerAction != -1) {
        fields.powerOn = true;
        fields.powerAction = record.powerAction;
    }
    if (has(TaskLine::Notice))
        fields.noticeSeconds = record.noticeSeconds;
    if (has(TaskLine::FadeIn))
        fields.fadeInMinutes = record.fadeInMinutes;
    if (has(TaskLine::Volume))
        fields.volume = record.volume;
}

TaskRecord taskRecordOf(const TaskEditorFields& fields)
{
    TaskRecord record;
    record.enabled = fields.enabled;
    record.startTime = fields.startTime;
    switch (fields.frequency) {
    case Frequency::EveryDay:
        record.frequency = TaskFrequency::everyDay();
        break;
    case Frequency::Once:
        record.frequency = TaskFrequency::once(fields.onceDate);
        break;
    case Frequency::Weekly:
        record.frequency = TaskFrequency::weekly();
        break;
    case Frequency::Monthly:
        record.frequency = TaskFrequency::monthly(fields.monthlyDay);
        break;
    case Frequency::Annualy:
        record.frequency = TaskFrequency::annualy(fields.annualMonth, fields.annualDay);
        break;
    }
    record.days = fields.days;
    record.finishedAfterMinutes = fields.finishedAfter ? fields.finishedMinutes : -1;
    record.powerAction = fields.powerOn ? fields.powerAction : -1;
    record.noticeSeconds = fields.noticeSeconds;
    record.volume = fields.volume;
    record.fadeInMinutes = fields.fadeInMinutes;
    record.playlistFile = fields.playlistFile;
    record.title = fields.title;
    return record;
}

TaskEditor::TaskEditor(TaskFile& file, DailyAutoPlay& daily, int row, const QString& programDirectory,
                       const QDateTime& now)
    : fields(openingFields(now, daily.mainVolume(), programDirectory)), file(file), daily(daily), row(row)
{
    if (row >= 0)
        showTaskLine(fields, file.task(row));
}

void TaskEditor::save()
{
    const TaskRecord record = taskRecordOf(fields);
    if (row < 0)
        file.add(record);
    else
        file.replace(row, record);
}

void TaskEditor::test()
{
    if (testRunning) {
        daily.stopTest();
        testRunning = false;
        return;
    }
    daily.startEditorTest(fields.volume, fields.fadeInMinutes);
    testRunning = true;
}
