// The task file and its records: any autoplay.dat splits into lines that go
// back byte for byte when another line changes; any line reads without an
// error; a line that is not damaged gives a record that builds to a line
// reading the same; switching a line's flag keeps the rest of it byte for
// byte; and every frequency form reads the same once written.

#include "fuzz_support.h"

#include "file_name.h"
#include "task_file.h"
#include "task_record.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    fuzz::require(file.open(QIODevice::ReadOnly), "autoplay.dat reads");
    return file.readAll();
}

// Days only count for the weekly form: the others write none.
TaskRecord comparable(TaskRecord record)
{
    if (record.frequency.kind != Frequency::Weekly)
        record.days = {};
    return record;
}

void checkFrequency(const QString& field)
{
    const TaskFrequency read = recogniseFrequency(field);
    fuzz::require(recogniseFrequency(frequencyField(read)) == read, "a frequency form reads the same once written", field);
    (void)read.onceDate();
}

void checkLine(const QByteArray& line)
{
    const TaskLine read = readTaskLine(line);
    fuzz::require(read.fieldCount >= 1 && read.fieldCount <= 17, "a line has 1 to 17 fields");
    fuzz::require(read.fieldCount == std::min<qsizetype>(17, line.count('*') + 1), "the fields are the stars' count");
    fuzz::require(!read.listChecked || !read.damaged, "a damaged line is never ticked");
    if (read.fieldCount > 2)
        checkFrequency(splitTaskLine(line).at(2));

    for (bool enabled : {true, false}) {
        const QByteArray switched = withEnabledFlag(line, enabled);
        const qsizetype star = line.indexOf('*');
        fuzz::require(star < 0 ? !switched.contains('*') : switched.endsWith(line.mid(star)),
                      "a switch keeps everything from the first star on");
        const TaskLine after = readTaskLine(switched);
        fuzz::require(after.record.enabled == enabled && after.damaged == read.damaged,
                      "a switch changes the flag alone");
    }
    if (read.damaged)
        return;
    // As the task file writes it: the playlist's name as its bytes.
    const QByteArray built = FileName::toBytes(buildTaskLine(read.record));
    const TaskLine again = readTaskLine(built);
    fuzz::require(!again.damaged, "a built line is not damaged", QString::fromUtf8(built));
    fuzz::require(comparable(again.record) == comparable(read.record), "a built line reads as the record",
                  QString::fromUtf8(line) + QLatin1String(" => ") + QString::fromUtf8(built));
}

// Every change writes the whole file; the lines it does not touch go back as they were.
void checkFile(const QByteArray& input)
{
    const QList<QByteArray> lines = splitTaskFileLines(input);
    fuzz::require(std::none_of(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains('\r') || l.contains('\n'); }),
                  "no line holds a line end");
    TaskFile tasks(fuzz::workFolder().path());
    {
        QFile file(tasks.path());
        fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(input) == input.size(),
                      "autoplay.dat is written");
    }
    fuzz::require(tasks.load() && tasks.lines() == lines, "the file loads as its lines");
    if (lines.isEmpty())
        return;
    const qsizetype row = input.size() % lines.size();
    QList<QByteArray> expected = lines;
    expected.removeAt(row);
    tasks.remove(row);
    fuzz::require(readAll(tasks.path()) == fileBytes(expected), "a delete keeps the other lines byte for byte");
    if (expected.isEmpty())
        return;
    const qsizetype other = input.size() % expected.size();
    if (tasks.setEnabled(other, true)) {
        expected[other] = withEnabledFlag(expected.at(other), true);
        fuzz::require(readAll(tasks.path()) == fileBytes(expected), "a switch keeps the other lines byte for byte");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    for (const QByteArray& line : splitTaskFileLines(input))
        checkLine(line);
    checkFile(input);
    return 0;
}
