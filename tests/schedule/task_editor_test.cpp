#include "task_editor.h"

#include <gtest/gtest.h>

namespace {

const QDateTime opened(QDate(2026, 12, 24), QTime(21, 15, 42, 500));

TaskEditorFields opening() { return openingFields(opened, 140, "/prog"); }

TEST(TaskEditorFields, OpeningTakesTodayTheTimeNowThePlayersVolumeAndTheDefaultPlaylist)
{
    const TaskEditorFields fields = opening();
    EXPECT_EQ(fields.annualMonth, "12");
    EXPECT_EQ(fields.annualDay, "24");
    EXPECT_EQ(fields.monthlyDay, "24");
    EXPECT_EQ(fields.onceDate, QDate(2026, 12, 24));
    EXPECT_EQ(fields.startTime, QTime(21, 15, 42));
    EXPECT_EQ(fields.volume, 140);
    EXPECT_EQ(fields.playlistFile, "/prog/default.m3u");
    EXPECT_EQ(fields.frequency, Frequency::EveryDay);
    EXPECT_TRUE(fields.enabled);
    EXPECT_EQ(buildTaskLine(taskRecordOf(fields)), "Enabled*21:15:42*EveryDay********-1*-1*30*140*0*/prog/default.m3u*");
}

struct ShowCase {
    const char* name;
    QByteArray line;
    std::function<void(TaskEditorFields&)> expect;   // changes the opening values into what shows
};

class TaskLineShown : public testing::TestWithParam<ShowCase> {};

TEST_P(TaskLineShown, OverTheOpeningValues)
{
    TaskEditorFields shown = opening();
    showTaskLine(shown, readTaskLine(GetParam().line));
    TaskEditorFields expected = opening();
    GetParam().expect(expected);
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskLineShown,
    testing::Values(
        ShowCase{"Once", "Disabled*07:30:00*2005-7-4********60*3*20*120*5*/m/a.m3u*Wake*up",
                 [](TaskEditorFields& f) {
                     f.enabled = false;
                     f.title = "Wake*up";
                     f.playlistFile = "/m/a.m3u";
                     f.frequency = Frequency::Once;
                     f.onceDate = QDate(2005, 7, 4);
                     f.days = {};
                     f.startTime = QTime(7, 30, 0);
                     f.finishedAfter = true;
                     f.finishedMinutes = 60;
                     f.powerOn = true;
                     f.powerAction = 3;
                     f.noticeSeconds = 20;
                     f.volume = 120;
                     f.fadeInMinutes = 5;
                 }},
        // Anything but exactly "Disabled" ticks the editor's Enabled box.
        ShowCase{"AnnualyTypedDay", "enabled*7:05:00 PM*EveryYear-12-3x********-1*-1*30*100*0**",
                 [](TaskEditorFields& f) {
                     f.playlistFile = "";
                     f.frequency = Frequency::Annualy;
                     f.annualMonth = "12";
                     f.annualDay = "3x";
                     f.days = {};
                     f.startTime = QTime(19, 5, 0);
                     f.volume = 100;
                 }},
        ShowCase{"Monthly", "Enabled*06:00:00*EveryMonth-15********-1*2*30*100*0*p*t",
                 [](TaskEditorFields& f) {
                     f.title = "t";
                     f.playlistFile = "p";
                     f.frequency = Frequency::Monthly;
                     f.monthlyDay = "15";
                     f.days = {};
                     f.startTime = QTime(6, 0, 0);
                     f.powerOn = true;   // read even without a limit
                     f.powerAction = 2;
                     f.volume = 100;
                 }},
        ShowCase{"WeeklyMonAndSat", "Enabled*06:00:00**Mon*****Sat**-1*-1*30*100*0*p*t",
                 [](TaskEditorFields& f) {
                     f.title = "t";
                     f.playlistFile = "p";
                     f.frequency = Frequency::Weekly;
                     f.days = {true, false, false, false, false, true, false};
                     f.startTime = QTime(6, 0, 0);
                     f.volume = 100;
                 }},
        ShowCase{"OnceOutsideTheCenturyOpensAsWeeklyWithoutDays",
                 "Enabled*06:00:00*1999-7-4********-1*-1*30*100*0*p*t",
                 [](TaskEditorFields& f) {
                     f.title = "t";
                     f.playlistFile = "p";
                     f.frequency = Frequency::Weekly;
                     f.days = {};
                     f.startTime = QTime(6, 0, 0);
                     f.volume = 100;
                 }},
        // A damaged line shows what could be read, its title after its last
        // "*" as the list shows it; the rest keeps the opening values.
        ShowCase{"DamagedLine", "Disabled*25:99:00*EveryMonth-9*Mon",
                 [](TaskEditorFields& f) {
                     f.enabled = false;
                     f.title = "Mon";
                     f.frequency = Frequency::Monthly;
                     f.monthlyDay = "9";
                 }},
        ShowCase{"CutShortAfterItsFrequency", "Enabled*07:30:00*EveryDay*short line",
                 [](TaskEditorFields& f) {
                     f.enabled = false;   // damaged: unticked, as in the list
                     f.title = "short line";
                     f.startTime = QTime(7, 30, 0);
                 }},
        ShowCase{"CutShortAfterItsVolume", "Enabled*07:30:00*EveryDay********60*0*30*120*t",
                 [](TaskEditorFields& f) {
                     f.enabled = false;   // damaged: unticked, as in the list
                     f.title = "t";
                     f.startTime = QTime(7, 30, 0);
                     f.days = {};
                     f.finishedAfter = true;
                     f.finishedMinutes = 60;
                     f.powerOn = true;
                     f.powerAction = 0;
                     f.volume = 120;
                 }},
        ShowCase{"NumbersThatDoNotConvert", "Enabled*06:00:00*EveryDay********ten*-1*x*100*y*p*t",
                 [](TaskEditorFields& f) {
                     f.enabled = false;   // damaged: unticked, as in the list
                     f.title = "t";
                     f.playlistFile = "p";
                     f.days = {};
                     f.startTime = QTime(6, 0, 0);
                     f.volume = 100;
                 }}),
    [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

struct BuildCase {
    const char* name;
    std::function<void(TaskEditorFields&)> change;
    QString line;
};

class TaskRecordBuilt : public testing::TestWithParam<BuildCase> {};

TEST_P(TaskRecordBuilt, FromTheControls)
{
    TaskEditorFields fields = openingFields(opened, 100, "/p");
    GetParam().change(fields);
    EXPECT_EQ(buildTaskLine(taskRecordOf(fields)), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskRecordBuilt,
    testing::Values(
        BuildCase{"WeeklyMonToFri", [](TaskEditorFields& f) { f.frequency = Frequency::Weekly; },
                  "Enabled*21:15:42**Mon*Tues*Wed*Thurs*Fri***-1*-1*30*100*0*/p/default.m3u*"},
        BuildCase{"DaysTickedButEveryDayChosen", [](TaskEditorFields& f) { f.days = {true, true, true, true, true, true, true}; },
                  "Enabled*21:15:42*EveryDay********-1*-1*30*100*0*/p/default.m3u*"},
        BuildCase{"PowerTickedWithoutALimit",
                  [](TaskEditorFields& f) {
                      f.powerOn = true;
                      f.powerAction = 4;
                  },
                  "Enabled*21:15:42*EveryDay********-1*4*30*100*0*/p/default.m3u*"},
        BuildCase{"OnceAndTypedMonthlyDay",
                  [](TaskEditorFields& f) {
                      f.frequency = Frequency::Once;
                      f.onceDate = QDate(2027, 1, 5);
                      f.monthlyDay = "32";
                  },
                  "Enabled*21:15:42*2027-1-5********-1*-1*30*100*0*/p/default.m3u*"},
        BuildCase{"TypedMonthlyDayAsTyped",
                  [](TaskEditorFields& f) {
                      f.frequency = Frequency::Monthly;
                      f.monthlyDay = "32";
                      f.finishedAfter = true;
                      f.finishedMinutes = 45;
                      f.enabled = false;
                      f.title = "a*b";
                  },
                  "Disabled*21:15:42*EveryMonth-32********45*-1*30*100*0*/p/default.m3u*a*b"}),
    [](const testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

}
