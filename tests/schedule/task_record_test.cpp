#include "task_record.h"

#include <gtest/gtest.h>

namespace {

TaskRecord wakeUp()
{
    TaskRecord record;
    record.startTime = QTime(7, 30, 0);
    record.frequency = TaskFrequency::everyDay();
    record.finishedAfterMinutes = 60;
    record.powerAction = 0;
    record.noticeSeconds = 30;
    record.volume = 120;
    record.fadeInMinutes = 5;
    record.playlistFile = "C:\\Music\\wake.m3u";
    record.title = "Wake up";
    return record;
}

template <typename Change>
TaskRecord wakeUpWith(Change change)
{
    TaskRecord record = wakeUp();
    change(record);
    return record;
}

struct BuildCase {
    const char* name;
    TaskRecord record;
    QByteArray line;
};

class TaskLineBuild : public testing::TestWithParam<BuildCase> {};

// Each record goes to its exact line and reads back as the same record.
TEST_P(TaskLineBuild, WritesTheLineAndReadsItBack)
{
    EXPECT_EQ(buildTaskLine(GetParam().record).toUtf8(), GetParam().line);
    const TaskLine read = readTaskLine(GetParam().line);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.fieldCount, 17);
    EXPECT_EQ(read.record, GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskLineBuild,
    testing::Values(
        BuildCase{"DesignExample", wakeUp(), "Enabled*07:30:00*EveryDay********60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"},
        BuildCase{"TitleWithStars", wakeUpWith([](TaskRecord& r) { r.title = "a*b**c*"; }),
                  "Enabled*07:30:00*EveryDay********60*0*30*120*5*C:\\Music\\wake.m3u*a*b**c*"},
        BuildCase{"EmptyTitleEndsInAStar", wakeUpWith([](TaskRecord& r) { r.title.clear(); }),
                  "Enabled*07:30:00*EveryDay********60*0*30*120*5*C:\\Music\\wake.m3u*"},
        BuildCase{"EmptyPlaylistAndNoLimit",
                  wakeUpWith([](TaskRecord& r) {
                      r.playlistFile.clear();
                      r.finishedAfterMinutes = -1;
                      r.powerAction = -1;
                  }),
                  "Enabled*07:30:00*EveryDay********-1*-1*30*120*5**Wake up"},
        BuildCase{"DisabledAfternoonIn24Hours",
                  wakeUpWith([](TaskRecord& r) {
                      r.enabled = false;
                      r.startTime = QTime(23, 5, 9);
                  }),
                  "Disabled*23:05:09*EveryDay********60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"},
        BuildCase{"WeeklyWithNoDay", wakeUpWith([](TaskRecord& r) { r.frequency = TaskFrequency::weekly(); }),
                  "Enabled*07:30:00*********60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"},
        BuildCase{"WeeklyMondayTuesdaySunday",
                  wakeUpWith([](TaskRecord& r) {
                      r.frequency = TaskFrequency::weekly();
                      r.days = {true, true, false, false, false, false, true};
                  }),
                  "Enabled*07:30:00**Mon*Tues*****Sun*60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"},
        BuildCase{"WeeklyThursdayFridaySaturday",
                  wakeUpWith([](TaskRecord& r) {
                      r.frequency = TaskFrequency::weekly();
                      r.days = {false, false, true, true, true, true, false};
                  }),
                  "Enabled*07:30:00****Wed*Thurs*Fri*Sat**60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"},
        BuildCase{"OnceWithoutLeadingZeros",
                  wakeUpWith([](TaskRecord& r) { r.frequency = TaskFrequency::once(QDate(2005, 7, 4)); }),
                  "Enabled*07:30:00*2005-7-4********60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"},
        BuildCase{"Monthly", wakeUpWith([](TaskRecord& r) { r.frequency = TaskFrequency::monthly("31"); }),
                  "Enabled*07:30:00*EveryMonth-31********60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"},
        BuildCase{"Annualy", wakeUpWith([](TaskRecord& r) { r.frequency = TaskFrequency::annualy("12", "25"); }),
                  "Enabled*07:30:00*EveryYear-12-25********60*0*30*120*5*C:\\Music\\wake.m3u*Wake up"}),
    [](const testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

TEST(TaskLineBuild, DaysAreWrittenOnlyForWeekly)
{
    TaskRecord record = wakeUp();
    record.days.fill(true);
    EXPECT_EQ(buildTaskLine(record), "Enabled*07:30:00*EveryDay********60*0*30*120*5*C:\\Music\\wake.m3u*Wake up");
}

struct FrequencyCase {
    const char* name;
    QString field;
    TaskFrequency frequency;
};

class FrequencyForms : public testing::TestWithParam<FrequencyCase> {};

TEST_P(FrequencyForms, AreRecognisedInTheEditorsOrder)
{
    EXPECT_EQ(recogniseFrequency(GetParam().field), GetParam().frequency);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrequencyForms,
    testing::Values(FrequencyCase{"EveryDay", "EveryDay", TaskFrequency::everyDay()},
                    FrequencyCase{"EveryDayIsTheWholeField", "EveryDay2", TaskFrequency::weekly()},
                    FrequencyCase{"Once", "2005-7-4", {Frequency::Once, "2005", "7", "4"}},
                    FrequencyCase{"OnceIn2099", "2099-12-31", {Frequency::Once, "2099", "12", "31"}},
                    FrequencyCase{"YearBefore2000IsWeekly", "1999-7-4", TaskFrequency::weekly()},
                    FrequencyCase{"YearAfter2099IsWeekly", "2100-1-1", TaskFrequency::weekly()},
                    FrequencyCase{"Monthly", "EveryMonth-15", TaskFrequency::monthly("15")},
                    FrequencyCase{"MonthlyDayAfterEleven", "EveryMxxxxx7", TaskFrequency::monthly("7")},
                    FrequencyCase{"Annualy", "EveryYear-2-29", TaskFrequency::annualy("2", "29")},
                    FrequencyCase{"AnnualyDayIsTheRest", "EveryYear-2-2-9", TaskFrequency::annualy("2", "2-9")},
                    FrequencyCase{"Weekly", "", TaskFrequency::weekly()},
                    FrequencyCase{"LowerCaseIsWeekly", "everyday", TaskFrequency::weekly()}),
    [](const testing::TestParamInfo<FrequencyCase>& info) { return info.param.name; });

TEST(FrequencyForms, OnceDateComesFromTheTexts)
{
    EXPECT_EQ(recogniseFrequency("2005-7-4").onceDate(), QDate(2005, 7, 4));
    EXPECT_FALSE(recogniseFrequency("20x-7-4").onceDate().isValid());
}

struct TimeCase {
    const char* name;
    QString field;
    QTime time;
};

class StartTimes : public testing::TestWithParam<TimeCase> {};

TEST_P(StartTimes, ReadTheForms)
{
    EXPECT_EQ(readStartTime(GetParam().field), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartTimes,
                         testing::Values(TimeCase{"TwoDigitHour", "07:30:00", QTime(7, 30, 0)},
                                         TimeCase{"OneDigitHour", "7:30:05", QTime(7, 30, 5)},
                                         TimeCase{"Evening", "23:59:59", QTime(23, 59, 59)},
                                         TimeCase{"Pm", "7:30:00 PM", QTime(19, 30, 0)},
                                         TimeCase{"Am", "12:15:00 AM", QTime(0, 15, 0)},
                                         TimeCase{"LowerCasePm", "7:30:00 pm", QTime(19, 30, 0)},
                                         TimeCase{"ThirteenPm", "13:00:00 PM", QTime()},
                                         TimeCase{"NoonPm", "12:00:00 PM", QTime(12, 0, 0)},
                                         TimeCase{"OutOfRange", "25:99:00", QTime()},
                                         TimeCase{"NoSeconds", "07:30", QTime()},
                                         TimeCase{"Empty", "", QTime()}),
                         [](const testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

struct ReadCase {
    const char* name;
    QByteArray line;
    bool listChecked;
    bool editorEnabled;
    bool damaged;
    int fieldCount;
};

class TaskLineRead : public testing::TestWithParam<ReadCase> {};

// The list ticks only exactly "Enabled"; the editor ticks all but exactly "Disabled".
TEST_P(TaskLineRead, ListAndEditorReadFieldOne)
{
    const TaskLine read = readTaskLine(GetParam().line);
    EXPECT_EQ(read.listChecked, GetParam().listChecked);
    EXPECT_EQ(read.record.enabled, GetParam().editorEnabled);
    EXPECT_EQ(read.damaged, GetParam().damaged);
    EXPECT_EQ(read.fieldCount, GetParam().fieldCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskLineRead,
    testing::Values(
        ReadCase{"Enabled", "Enabled*07:30:00*EveryDay********60*0*30*120*5**t", true, true, false, 17},
        ReadCase{"Disabled", "Disabled*07:30:00*EveryDay********60*0*30*120*5**t", false, false, false, 17},
        ReadCase{"LowerCase", "enabled*07:30:00*EveryDay********60*0*30*120*5**t", false, true, false, 17},
        ReadCase{"DisabledWithBlank", "Disabled *07:30:00*EveryDay********60*0*30*120*5**t", false, true, false, 17},
        ReadCase{"Empty", "*07:30:00*EveryDay********60*0*30*120*5**t", false, true, false, 17},
        ReadCase{"ThreeFields", "Enabled*07:30:00*EveryDay", false, true, true, 3},
        ReadCase{"FifteenSeparators", "Enabled*07:30:00*EveryDay********60*0*30*120*5*", false, true, true, 16},
        ReadCase{"BadTime", "Enabled*25:99:00*EveryDay********60*0*30*120*5**t", false, true, true, 17},
        ReadCase{"WordForMinutes", "Enabled*07:30:00*EveryDay********sixty*0*30*120*5**t", false, true, true, 17},
        ReadCase{"BlankVolume", "Enabled*07:30:00*EveryDay********60*0*30**5**t", false, true, true, 17},
        ReadCase{"EmptyLine", "", false, true, true, 1}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(TaskLineRead, DamagedLineGivesTheFieldsThatCouldBeRead)
{
    // Cut short, the line ends in its title, as the task list shows it.
    const TaskLine read = readTaskLine("Disabled*6:05:00*EveryMonth-3*Mon");
    EXPECT_TRUE(read.damaged);
    EXPECT_FALSE(read.record.enabled);
    EXPECT_EQ(read.record.startTime, QTime(6, 5, 0));
    EXPECT_EQ(read.record.frequency, TaskFrequency::monthly("3"));
    EXPECT_EQ(read.record.title, "Mon");
    EXPECT_FALSE(read.record.days[0]);
    EXPECT_EQ(read.record.finishedAfterMinutes, TaskRecord().finishedAfterMinutes);
    EXPECT_EQ(read.read.to_string(), "10000000000000111");   // bit 0 is the right-most
}

TEST(TaskLineRead, FieldsThatDoNotConvertAreNotCountedAsRead)
{
    const TaskLine read = readTaskLine("Enabled*25:99:00*EveryDay********60*x*30*120*5**t");
    EXPECT_FALSE(read.read.test(TaskLine::StartTime));
    EXPECT_FALSE(read.read.test(TaskLine::PowerAction));
    EXPECT_TRUE(read.read.test(TaskLine::FinishedAfter));
    EXPECT_EQ(read.record.finishedAfterMinutes, 60);
    EXPECT_EQ(read.record.powerAction, TaskRecord().powerAction);
}

TEST(TaskLineRead, NonUtf8FieldReadsAsLatin1AndOthersAsUtf8)
{
    const TaskLine read = readTaskLine("Enabled*07:30:00*EveryDay********60*0*30*120*5*/m/\xc3\xa9.m3u*caf\xe9");
    EXPECT_EQ(read.record.playlistFile, QString::fromUtf8("/m/\xc3\xa9.m3u"));
    EXPECT_EQ(read.record.title, QString::fromLatin1("caf\xe9"));
}

struct ToggleCase {
    const char* name;
    QByteArray line;
    bool enabled;
    QByteArray toggled;
};

class EnabledFlag : public testing::TestWithParam<ToggleCase> {};

TEST_P(EnabledFlag, ChangesOnlyTheTextBeforeTheFirstStar)
{
    EXPECT_EQ(withEnabledFlag(GetParam().line, GetParam().enabled), GetParam().toggled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnabledFlag,
    testing::Values(
        ToggleCase{"Disable", "Enabled*7:30:00 AM*EveryDay********60*0*30*120*5**caf\xe9*", false,
                   "Disabled*7:30:00 AM*EveryDay********60*0*30*120*5**caf\xe9*"},
        ToggleCase{"Enable", "Disabled*07:30:00**Mon*******-1*3*0*0*0**x", true, "Enabled*07:30:00**Mon*******-1*3*0*0*0**x"},
        ToggleCase{"EnableHandWritten", "yes*07:30:00*EveryDay********1*0*0*0*0**", true,
                   "Enabled*07:30:00*EveryDay********1*0*0*0*0**"},
        ToggleCase{"SameValue", "Enabled*x", true, "Enabled*x"}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

}
