#include "task_file.h"

#include "app_error.h"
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

void TaskFile::add(const TaskRecord& record)
{
    taskLines.append(buildTaskLine(record).toUtf8());
    write();
}

void TaskFile::replace(qsizetype row, const TaskRecord& record)
{
    taskLines[row] = buildTaskLine(record).toUtf8();
    write();
}

bool TaskFile::setEnabled(qsizetype row, bool enabled)
{
    if (readTaskLine(taskLines.at(row)).damaged)
        return false;
    taskLines[row] = withEnabledFlag(taskLines.at(row), enabled);
    write();
    return true;
}

void TaskFile::remove(qsizetype row)
{
    taskLines.removeAt(row);
    write();
}

void TaskFile::write() const
{
    QByteArray bytes;
    for (const QByteArray& line : taskLines) {
        bytes += line;
        bytes += "\r\n";
    }
    // Written beside the file and renamed over it: a crash never leaves half a task list.
    const std::optional<QString> reason = TextFile::writeBytes(filePath, bytes);
    if (reason)
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2")
                           .arg(QFileInfo(filePath).absoluteFilePath(), *reason));
}
