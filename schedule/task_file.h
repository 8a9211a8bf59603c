#pragma once

#include "task_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

// autoplay.dat: one task per line, in the order of the task list; a task is
// known by its row. Lines are kept as the bytes read, so that a line nobody
// changed, damaged or not UTF-8, goes back to the file as it was.
class TaskFile {
public:
    explicit TaskFile(const QString& programDirectory);

    const QString& path() const { return filePath; }

    // LoadTaskList's read: the file's lines replace the ones in memory; a file
    // that is missing or cannot be read changes nothing (false). Never writes.
    bool load();

    const QList<QByteArray>& lines() const { return taskLines; }
    qsizetype count() const { return taskLines.size(); }
    TaskLine task(qsizetype row) const { return readTaskLine(taskLines.at(row)); }

    // Each of these writes the whole file with the change and only then keeps
    // it; a write that fails throws AppError "Cannot create file \"<full
    // path>\". <system reason>" and the lines stay as they were, so that a
    // change the user saw refused never reaches the file with a later one.
    // A record with a "*" before its title or a line break anywhere is refused
    // (AppError) before anything changes.
    void add(const TaskRecord& record);
    void replace(qsizetype row, const TaskRecord& record);
    // A damaged line is never run, so it is not switched: false, nothing written.
    bool setEnabled(qsizetype row, bool enabled);
    void remove(qsizetype row);

private:
    // Writes `lines` and then keeps them.
    void store(const QList<QByteArray>& lines);

    QString filePath;
    QList<QByteArray> taskLines;
};

// The lines of the file's bytes: CR LF, a lone LF and a lone CR each end a
// line; a missing last line end loses nothing.
QList<QByteArray> splitTaskFileLines(const QByteArray& bytes);
