#include "schedule_inputs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ScheduleInputs : public testing::Test {
protected:
    QTemporaryDir dir;
    QStringList logLines;
    ServiceLog log = [this](const QString& line) { logLines << line; };

    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QList<ScheduledTask> read() { return readScheduledTasks(dir.path(), log); }
};

QStringList titles(const QList<ScheduledTask>& tasks)
{
    QStringList names;
    for (const ScheduledTask& task : tasks)
        names << task.record.title;
    return names;
}

TEST_F(ScheduleInputs, RunsOnlyEnabledWholeLinesOnceEach)
{
    write("autoplay.dat",
          "Enabled*07:30:00*EveryDay********60*-1*30*120*5*/m/a.m3u*A\r\n"
          "Disabled*07:30:00*EveryDay********60*-1*30*120*5*/m/b.m3u*B\r\n"
          "enabled*07:30:00*EveryDay********60*-1*30*120*5*/m/c.m3u*lower case\r\n"
          "Enabled*07:30:00*EveryDay*****\r\n"
          "Enabled*7.30*EveryDay********60*-1*30*120*5*/m/d.m3u*bad time\r\n"
          "Enabled*07:30:00*EveryDay********sixty*-1*30*120*5*/m/e.m3u*bad number\n"
          "Enabled*07:30:00*EveryDay********60*-1*30*120*5*/m/a.m3u*A\r"
          "Enabled*08:00:00*EveryDay********60*-1*30*120*5**F*with*stars");
    const QList<ScheduledTask> tasks = read();
    EXPECT_EQ(titles(tasks), (QStringList{"A", "F*with*stars"}));
    EXPECT_EQ(logLines.filter("is damaged").size(), 3) << logLines.join('\n').toStdString();
    EXPECT_TRUE(logLines.filter("line 5 \"bad time\"").size() == 1);
    EXPECT_EQ(tasks.first().launchCommandLine(), "60*-1*30*120*5*/m/a.m3u");
}

struct DailyCase {
    const char* name;
    const char* section;          // the lines of [auto]
    const char* launch;           // the launch command line; null: no task
    const char* frequency;        // field 3 of the record
    std::array<bool, 7> days;     // Monday first
};

std::ostream& operator<<(std::ostream& out, const DailyCase& c) { return out << c.name; }

class DailyAutoPlay : public ScheduleInputs, public testing::WithParamInterface<DailyCase> {};

TEST_P(DailyAutoPlay, BecomesATaskOfItsOwn)
{
    const DailyCase& c = GetParam();
    write("auto.ini", QByteArray("[play]\r\nrando=1\r\n[auto]\r\n") + c.section);
    const QList<ScheduledTask> tasks = read();
    if (!c.launch) {
        EXPECT_TRUE(tasks.isEmpty());
        return;
    }
    ASSERT_EQ(tasks.size(), 1);
    const TaskRecord& record = tasks.first().record;
    EXPECT_EQ(tasks.first().launchCommandLine(), c.launch);
    EXPECT_EQ(frequencyField(record.frequency), c.frequency);
    EXPECT_EQ(record.days, c.days);
}

constexpr std::array<bool, 7> noDay{};

INSTANTIATE_TEST_SUITE_P(Settings, DailyAutoPlay, testing::Values(
    DailyCase{"NoDayTicked", "time=06:45:00\r\nw0=0\r\nvol1=150\r\n", nullptr, "", noDay},
    DailyCase{"AllDaysWithThePowerAction",
              "time=06:45:00\r\nw0=1\r\nalong=0\r\nshort=45\r\noff=1\r\nofft=60\r\nvol1=150\r\nvolt=3\r\nmode=2\r\n",
              "45*2*60*150*3*", "EveryDay", noDay},
    DailyCase{"SundayAndTuesdayAllTheTime", "w1=1\r\nw3=1\r\nalong=1\r\noff=1\r\nmode=0\r\nvol1=80\r\n",
              "-1*0*30*80*0*", "", {false, true, false, false, false, false, true}},
    DailyCase{"SaturdayWithoutAuto", "w7=1\r\noff=0\r\nmode=3\r\nvol1=200\r\n", "30*-1*30*200*0*", "",
              {false, false, false, false, false, true, false}},
    DailyCase{"NoVolumeSaved", "w0=1\r\n", "30*-1*30*100*0*", "EveryDay", noDay}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleInputs, DailyTaskKeepsItsTime)
{
    write("auto.ini", "[auto]\r\ntime=06:45:10\r\nw0=1\r\n");
    ASSERT_EQ(read().size(), 1);
    EXPECT_EQ(read().first().record.startTime, QTime(6, 45, 10));
    // Another key of the section makes it another task, so the run state counts it anew.
    const QByteArray key = read().first().key;
    write("auto.ini", "[auto]\r\ntime=06:45:10\r\nw0=1\r\nvolt=2\r\n");
    EXPECT_NE(read().first().key, key);
}

TEST_F(ScheduleInputs, InputThatCannotBeReadIsLoggedAndGivesNoTask)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("autoplay.dat"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("auto.ini"));
    EXPECT_TRUE(read().isEmpty());
    EXPECT_EQ(logLines.filter("cannot be read").size(), 2);
}

TEST_F(ScheduleInputs, MissingInputsAreNoTasksAndNoComplaint)
{
    EXPECT_TRUE(read().isEmpty());
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(ScheduleInputs, TenThousandLinesOfEveryKind)
{
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i) {
        switch (i % 4) {
        case 0:   // each of these twice
            bytes += "Enabled*07:30:00*EveryDay********60*-1*30*120*5**daily " + QByteArray::number(i / 8) + "\r\n";
            break;
        case 1:
            bytes += "Enabled*07:30:00*2099-12-" + QByteArray::number(i / 4 % 28 + 1) + "********60*-1*30*120*5**far\r\n";
            break;
        case 2:
            bytes += "Enabled*07:30:00*EveryDay***\r\n";
            break;
        case 3:
            bytes += "Disabled*07:30:00*EveryYear-2-29********60*-1*30*120*5**off\r\n";
            break;
        }
    }
    write("autoplay.dat", bytes);
    const QList<ScheduledTask> tasks = read();
    EXPECT_EQ(tasks.size(), 1250 + 28);
    EXPECT_EQ(logLines.size(), 2500);
}

}
