#pragma once

#include "task_record.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>

class DailyAutoPlay;
class TaskFile;

// The task editor's controls as values.
struct TaskEditorFields {
    QString title;
    Frequency frequency = Frequency::EveryDay;
    QDate onceDate;          // `DateTimePicker1`
    QString monthlyDay;      // `ComboBox8`, as typed
    QString annualDay;       // `ComboBox10`
    QString annualMonth;     // `ComboBox11`
    std::array<bool, 7> days{true, true, true, true, true, false, false};   // Monday first
    QTime startTime;
    bool finishedAfter = false;   // `CheckBox1`
    int finishedMinutes = 30;     // `et1`
    bool powerOn = false;         // `cb3`
    int powerAction = 0;          // `sdbox`; -1 when nothing is chosen
    int noticeSeconds = 30;       // `et2`
    int fadeInMinutes = 0;        // `et3`
    int volume = 0;               // `TrackBar1`, 0 to 200
    QString playlistFile;         // `Edit1`
    bool enabled = true;          // `CheckBox9`

    bool operator==(const TaskEditorFields&) const = default;
};

// What the editor shows when it opens: today, the time now, the player's
// volume and the default playlist; a new task keeps just these.
TaskEditorFields openingFields(const QDateTime& now, int playerVolume, const QString& programDirectory);

// A stored task over the opening values. A field that is missing or does not
// convert keeps its opening value, so a damaged line opens with what could be read.
void showTaskLine(TaskEditorFields& fields, const TaskLine& line);

// The record OK stores; no field is checked.
TaskRecord taskRecordOf(const TaskEditorFields& fields);

// The task editor with no widget: opened for a new task (row -1) or the task at `row`.
class TaskEditor {
public:
    TaskEditor(TaskFile& file, DailyAutoPlay& daily, int row, const QString& programDirectory,
               const QDateTime& now = QDateTime::currentDateTime());

    TaskEditorFields fields;

    // OK: adds the task at the end or replaces the one at its row, and writes
    // the file; throws AppError when it cannot be written, with the change kept in memory.
    void save();

    // TEST and STOP, through the daily panel's ramp.
    bool testing() const { return testRunning; }
    void test();

private:
    TaskFile& file;
    DailyAutoPlay& daily;
    int row;
    bool testRunning = false;
};
