#include "task_file.h"

#include "app_error.h"
#include "file_name.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TaskFile::TaskFile(const QString& programDirectory)
    : filePath(QDir(programDirectory).filePath(QStringLiteral("autoplay.dat")))
{
}

QList<QByteArray> splitTaskFileLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char c = bytes.at(at);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, at - start));
        if (c == '\r' && at + 1 < size && bytes.at(at + 1) == '\n')
            ++at;
        start = at + 1;
    }
    if (start < size)
        lines.append(bytes.mid(start));
    return lines;
}

bool TaskFile::load()
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    taskLines = splitTaskFileLines(file.readAll());
    return true;
}

namespace {

// A "*" before the title would move every later field, and a line break would
// split the task in two: such a record is refused before anything changes.
QByteArray storableLine(const TaskRecord& record)
{
    const QString line = buildTaskLine(record);
    const QString beforeTitle = line.left(line.size() - record.title.size());
    if (beforeTitle.count(QLatin1Char('*')) != 16)
        throw AppError(QStringLiteral("Cannot store the task: its playlist path, day or month holds a \"*\"."));
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
        throw AppError(QStringLiteral("Cannot store the task: its title or playlist path holds a line break."));
    return FileName::toBytes(line);   // the playlist's name as its bytes
}

}

void TaskFile::add(const TaskRecord& record)
{
    QList<QByteArray> lines = taskLines;
    lines.append(storableLine(record));
    store(lines);
}

void TaskFile::replace(qsizetype row, const TaskRecord& record)
{
    QList<QByteArray> lines = taskLines;
    lines[row] = storableLine(record);
    store(lines);
}

bool TaskFile::setEnabled(qsizetype row, bool enabled)
{
    if (readTaskLine(taskLines.at(row)).damaged)
        return false;
    QList<QByteArray> lines = taskLines;
    lines[row] = withEnabledFlag(taskLines.at(row), enabled);
    store(lines);
    return true;
}

void TaskFile::remove(qsizetype row)
{
    QList<QByteArray> lines = taskLines;
    lines.removeAt(row);
    store(lines);
}

void TaskFile::store(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    // Written beside the file and renamed over it: a crash never leaves half a task list.
    const std::optional<QString> reason = TextFile::writeBytes(filePath, bytes);
    if (reason)
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2")
                           .arg(QFileInfo(filePath).absoluteFilePath(), *reason));
    taskLines = lines;
}
