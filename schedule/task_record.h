#pragma once

#include "power_action.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <bitset>

// How often a task runs; the names are the editor's captions.
enum class Frequency { EveryDay, Once, Weekly, Monthly, Annualy };

// Field 3 read back. The year, month and day are texts as they stand in the
// field (Monthly and Annualy keep the editor's box texts); empty when the form has none.
struct TaskFrequency {
    Frequency kind = Frequency::EveryDay;
    QString year;
    QString month;
    QString day;

    // The Once date; invalid when the texts do not make one.
    QDate onceDate() const;

    static TaskFrequency everyDay() { return {Frequency::EveryDay, {}, {}, {}}; }
    static TaskFrequency once(QDate date);
    static TaskFrequency weekly() { return {Frequency::Weekly, {}, {}, {}}; }
    static TaskFrequency monthly(const QString& day) { return {Frequency::Monthly, {}, {}, day}; }
    static TaskFrequency annualy(const QString& month, const QString& day) { return {Frequency::Annualy, {}, month, day}; }

    bool operator==(const TaskFrequency&) const = default;
};

// The editor's order: Weekly unless a more particular form matches.
TaskFrequency recogniseFrequency(const QString& field);

// The text of field 3.
QString frequencyField(const TaskFrequency& frequency);

// "Mon", "Tues", "Wed", "Thurs", "Fri", "Sat", "Sun": fields 4 to 10.
extern const std::array<QString, 7> weekdayNames;


// One scheduled task as the editor builds it.
struct TaskRecord {
    bool enabled = true;
    QTime startTime;                 // invalid when field 2 did not convert
    TaskFrequency frequency;
    std::array<bool, 7> days{};      // Monday first; written only for Weekly
    int finishedAfterMinutes = -1;   // -1: no limit
    int powerAction = -1;            // index of "Turn off" .. "Log off"; -1: none
    int noticeSeconds = 0;
    int volume = 0;                  // 0 to 200
    int fadeInMinutes = 0;
    QString playlistFile;
    QString title;

    bool operator==(const TaskRecord&) const = default;
};

// The line of 17 fields joined by "*"; the start time as HH:mm:ss whatever the
// locale, so that the file reads the same after a locale change and in the companion.
QString buildTaskLine(const TaskRecord& record);

// Field 2 read back: HH:mm:ss, H:mm:ss or a 12-hour time with AM/PM.
QTime readStartTime(const QString& field);

// The fields of a line: the text up to each of the first 16 "*", then the rest
// as the title. Fewer than 17 entries when the line has fewer separators.
// Each field is UTF-8 when it is valid UTF-8, otherwise Latin-1.
QStringList splitTaskLine(const QByteArray& line);

// A line of the task file read back.
struct TaskLine {
    // Fields by their index from 0.
    enum Field { StartTime = 1, FinishedAfter = 10, PowerAction, Notice, Volume, FadeIn };

    TaskRecord record;   // what could be read; the rest keeps the defaults
    int fieldCount = 0;  // fields present, at most 17
    // The fields present and, for the time and the numbers, converted.
    std::bitset<17> read;
    // Fewer than 16 separators, or a start time or a number that does not
    // convert: shown unticked and marked, never run, and kept byte for byte.
    bool damaged = false;
    // The task list's tick: field 1 exactly "Enabled" on a line that is not damaged.
    bool listChecked = false;
};

// `record.enabled`: true unless field 1 is exactly "Disabled"; the editor leaves a damaged line unticked.
TaskLine readTaskLine(const QByteArray& line);

// The line with field 1 made "Enabled" or "Disabled"; everything from the first
// "*" on stays byte for byte.
QByteArray withEnabledFlag(const QByteArray& line, bool enabled);
