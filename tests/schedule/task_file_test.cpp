#include "app_error.h"
#include "file_name.h"
#include "task_file.h"
#include "test_files.h"
#include "write_blocker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray enabledLine = "Enabled*07:30:00*EveryDay********60*0*30*120*5*/m/wake.m3u*Wake up";
const QByteArray weeklyLine = "Disabled*7:05:00 PM**Mon*****Sat**-1*-1*30*100*0**tea*time";

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) { writeFile(path, bytes); }

TaskRecord dailyRecord(const QString& title)
{
    TaskRecord record;
    record.startTime = QTime(6, 0, 0);
    record.noticeSeconds = 30;
    record.volume = 100;
    record.title = title;
    return record;
}

class TaskFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    TaskFile tasks{dir.path()};

    QByteArray fileBytes() const { return readBytes(tasks.path()); }
};

struct LineEndCase {
    const char* name;
    QByteArray bytes;
    QList<QByteArray> lines;
};

class TaskFileLines : public TaskFileTest, public testing::WithParamInterface<LineEndCase> {};

TEST_P(TaskFileLines, EveryLineEndReadsAlike)
{
    writeBytes(tasks.path(), GetParam().bytes);
    ASSERT_TRUE(tasks.load());
    EXPECT_EQ(tasks.lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskFileLines,
    testing::Values(LineEndCase{"CrLf", enabledLine + "\r\n" + weeklyLine + "\r\n", {enabledLine, weeklyLine}},
                    LineEndCase{"Lf", enabledLine + "\n" + weeklyLine + "\n", {enabledLine, weeklyLine}},
                    LineEndCase{"Cr", enabledLine + "\r" + weeklyLine + "\r", {enabledLine, weeklyLine}},
                    LineEndCase{"Mixed", enabledLine + "\r" + weeklyLine + "\n", {enabledLine, weeklyLine}},
                    LineEndCase{"NoLastLineEnd", enabledLine + "\r\n" + weeklyLine, {enabledLine, weeklyLine}},
                    LineEndCase{"BlankLineIsALine", enabledLine + "\r\n\r\n", {enabledLine, ""}},
                    LineEndCase{"LfCrIsTwoEnds", enabledLine + "\n\r" + weeklyLine, {enabledLine, "", weeklyLine}},
                    LineEndCase{"EmptyFile", "", {}}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return info.param.name; });

TEST_F(TaskFileTest, MissingFileLeavesTheLinesAndWritesNothing)
{
    writeBytes(tasks.path(), enabledLine + "\r\n");
    ASSERT_TRUE(tasks.load());
    ASSERT_TRUE(QFile::remove(tasks.path()));
    EXPECT_FALSE(tasks.load());
    EXPECT_EQ(tasks.lines(), QList<QByteArray>{enabledLine});
    EXPECT_FALSE(QFileInfo::exists(tasks.path()));
}

// Each operation writes the whole list at once; every line ends in CR LF.
TEST_F(TaskFileTest, OperationsWriteTheWholeList)
{
    EXPECT_EQ(tasks.path(), dir.path() + "/autoplay.dat");
    tasks.add(dailyRecord("one"));
    const QByteArray one = buildTaskLine(dailyRecord("one")).toUtf8();
    EXPECT_EQ(fileBytes(), one + "\r\n");

    tasks.add(dailyRecord(QString::fromUtf8("t\xc3\xa9")));
    const QByteArray two = buildTaskLine(dailyRecord(QString::fromUtf8("t\xc3\xa9"))).toUtf8();
    EXPECT_EQ(fileBytes(), one + "\r\n" + two + "\r\n");

    tasks.replace(0, dailyRecord("uno"));
    const QByteArray uno = buildTaskLine(dailyRecord("uno")).toUtf8();
    EXPECT_EQ(fileBytes(), uno + "\r\n" + two + "\r\n");

    EXPECT_TRUE(tasks.setEnabled(1, false));
    EXPECT_EQ(fileBytes(), uno + "\r\n" + "Disabled" + two.mid(two.indexOf('*')) + "\r\n");
    EXPECT_FALSE(tasks.task(1).listChecked);

    tasks.remove(0);
    tasks.remove(0);
    EXPECT_EQ(fileBytes(), QByteArray());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"autoplay.dat"});
}

// A "*" before the title would shift every later field and a line break would
// split the task: refused, and nothing changes.
TEST_F(TaskFileTest, RecordsThatWouldBreakTheirLineAreRefused)
{
    tasks.add(dailyRecord("kept"));
    const QByteArray before = fileBytes();
    for (const auto& change : std::initializer_list<std::function<void(TaskRecord&)>>{
             [](TaskRecord& r) { r.playlistFile = "/m/a*b.m3u"; },
             [](TaskRecord& r) { r.frequency = TaskFrequency::monthly("1*"); },
             [](TaskRecord& r) { r.title = "two\nlines"; },
             [](TaskRecord& r) { r.playlistFile = "/m/a\r.m3u"; }}) {
        TaskRecord record = dailyRecord("x");
        change(record);
        EXPECT_THROW(tasks.add(record), AppError);
        EXPECT_THROW(tasks.replace(0, record), AppError);
    }
    EXPECT_EQ(tasks.count(), 1);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(tasks.task(0).record.title, "kept");
}

TEST_F(TaskFileTest, DamagedLineIsNotSwitched)
{
    const QByteArray damaged = "Disabled*07:30:00*EveryDay";
    writeBytes(tasks.path(), damaged + "\n");
    ASSERT_TRUE(tasks.load());
    EXPECT_FALSE(tasks.setEnabled(0, true));
    EXPECT_EQ(tasks.lines(), QList<QByteArray>{damaged});
    EXPECT_EQ(fileBytes(), damaged + "\n");
}

// Ten thousand lines with a three-field line, a bad time, a non-UTF-8 title
// and no last line end: load reads them all without a write, and a change
// writes every other line back as it was.
TEST_F(TaskFileTest, BadFileLoadsWholeAndKeepsUnchangedLinesByteForByte)
{
    QList<QByteArray> lines;
    for (int row = 0; row < 10000; ++row)
        lines.append(enabledLine + QByteArray::number(row));
    lines[10] = "Enabled*07:30:00*EveryDay";
    lines[20] = "Enabled*25:99:00*EveryDay********60*0*30*120*5**late";
    lines[30] = "Enabled*07:30:00*EveryDay********60*0*30*120*5*/m/\xff\xfe.m3u*caf\xe9 \x80";
    lines[40] = "Enabled*07:30:00*EveryDay********60*0*30*120*5*/m/x.m3u*lf line";
    QByteArray bytes;
    for (int row = 0; row < lines.size(); ++row)
        bytes += lines[row] + (row == 40 ? "\n" : row == lines.size() - 1 ? "" : "\r\n");
    writeBytes(tasks.path(), bytes);
    const QDateTime written = QFileInfo(tasks.path()).lastModified();

    ASSERT_TRUE(tasks.load());
    int checked = 0;
    for (qsizetype row = 0; row < tasks.count(); ++row)
        checked += tasks.task(row).listChecked;
    EXPECT_EQ(tasks.lines(), lines);
    EXPECT_EQ(checked, 9998);
    EXPECT_TRUE(tasks.task(10).damaged);
    EXPECT_TRUE(tasks.task(20).damaged);
    EXPECT_FALSE(tasks.task(30).damaged);
    EXPECT_EQ(readBytes(tasks.path()), bytes);
    EXPECT_EQ(QFileInfo(tasks.path()).lastModified(), written);

    // A playlist named in bytes that are not UTF-8 is kept as those bytes through an edit.
    const TaskRecord latin1 = tasks.task(30).record;
    EXPECT_EQ(FileName::toBytes(latin1.playlistFile), "/m/\xff\xfe.m3u");
    tasks.replace(30, latin1);
    lines[30] = tasks.lines().at(30);
    EXPECT_TRUE(lines[30].contains("*/m/\xff\xfe.m3u*")) << lines[30].toStdString();

    EXPECT_TRUE(tasks.setEnabled(5, false));
    lines[5] = "Disabled" + lines[5].mid(lines[5].indexOf('*'));
    QByteArray expected;
    for (const QByteArray& line : lines)
        expected += line + "\r\n";
    EXPECT_EQ(fileBytes(), expected);
}

// A folder where the file should be stops its write for every user, root
// included. A refused change is not kept: the next write that succeeds holds
// only its own change, never the ones the user saw refused.
TEST_F(TaskFileTest, ARefusedWriteThrowsCannotCreateFileAndKeepsTheLinesAsTheyWere)
{
    const QByteArray one = buildTaskLine(dailyRecord("one")).toUtf8();
    const QByteArray two = buildTaskLine(dailyRecord("two")).toUtf8();
    tasks.add(dailyRecord("one"));
    tasks.add(dailyRecord("two"));
    const QList<QByteArray> before = {one, two};
    ASSERT_TRUE(QFile::remove(tasks.path()));
    ASSERT_TRUE(QDir().mkdir(tasks.path()));

    const std::pair<const char*, std::function<void()>> operations[] = {
        {"add", [&] { tasks.add(dailyRecord("three")); }},
        {"add again", [&] { tasks.add(dailyRecord("three")); }},
        {"replace", [&] { tasks.replace(0, dailyRecord("three")); }},
        {"disable", [&] { tasks.setEnabled(1, false); }},
        {"delete", [&] { tasks.remove(0); }},
    };
    for (const auto& [name, run] : operations) {
        try {
            run();
            ADD_FAILURE() << "no error for " << name;
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith("Cannot create file \"" + tasks.path() + "\". ")) << error.what();
        }
        EXPECT_EQ(tasks.lines(), before) << name;
    }

    ASSERT_TRUE(QDir().rmdir(tasks.path()));
    EXPECT_TRUE(tasks.setEnabled(0, false));
    EXPECT_EQ(readBytes(tasks.path()), "Disabled" + one.mid(one.indexOf('*')) + "\r\n" + two + "\r\n");
}

TEST_F(TaskFileTest, AFailedWriteThrowsAndKeepsTheOldFile)
{
    const QString programDir = dir.filePath("program");
    ASSERT_TRUE(QDir().mkdir(programDir));
    TaskFile blocked(programDir);
    blocked.add(dailyRecord("old"));
    const QByteArray old = readBytes(blocked.path());
    int stopped = 0;
    for (const auto way : {WriteBlocker::Way::FileSizeLimit, WriteBlocker::Way::ReadOnlyFolder}) {
        SCOPED_TRACE(int(way));
        const WriteBlocker blocker(way, programDir);
        if (!blocker.stopsWrites())
            continue;   // a read-only folder does not stop root; the size limit stops everyone
        ++stopped;
        try {
            blocked.add(dailyRecord("new"));
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), "Cannot create file \"" + programDir + "/autoplay.dat\". " + blocker.reason());
        }
        EXPECT_EQ(blocked.count(), 1);   // the refused task is not kept
        EXPECT_EQ(readBytes(blocked.path()), old);
    }
    EXPECT_GE(stopped, 1);
    EXPECT_EQ(QDir(programDir).entryList(QDir::Files), QStringList({"autoplay.dat"}));   // no temporary file left
}

}
