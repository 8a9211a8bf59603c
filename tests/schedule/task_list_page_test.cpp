#include "fakes.h"
#include "last_run.h"
#include "wake_note.h"
#include "restart_request.h"
#include "task_editor_opener.h"
#include "task_file.h"
#include "task_list_page.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <time.h>

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QByteArray line;
    QString start;
    QString finish;
};

class TaskTextTest : public testing::TestWithParam<TextCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(TaskTextTest, StartAndFinish)
{
    const QStringList fields = splitTaskLine(GetParam().line);
    EXPECT_EQ(taskStartText(fields).value_or("<none>"), GetParam().start);
    EXPECT_EQ(taskFinishText(fields).value_or("<none>"), GetParam().finish);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TaskTextTest,
    testing::Values(
        TextCase{"Once", "Enabled*07:30:00*2005-7-4********60*0*30*100*0*a.m3u*t", "Only at 07:30:00 on Jul 4,2005",
                 "Turn off after 60 mins"},
        TextCase{"Weekly", "Enabled*07:30:00**Mon****Fri***-1*-1*30*100*0*a.m3u*t", "weekly at 07:30:00 on Mon Fri ",
                 "None"},
        TextCase{"WeeklySundayFirst", "Enabled*07:30:00**Mon*Tues*Wed*Thurs*Fri*Sat*Sun*60*-1*30*100*0*a.m3u*t",
                 "weekly at 07:30:00 on Sun Mon Tues Wed Thurs Fri Sat ", "Stop after 60 mins"},
        TextCase{"WeeklyNoDays", "Enabled*07:30:00*********-1*4*30*100*0*a.m3u*t", "weekly at 07:30:00 on ", "None"},
        TextCase{"Monthly", "Enabled*07:30:00*EveryMonth-15********5*3*30*100*0*a.m3u*t", "Monthly at 07:30:00 on 15",
                 "Reboot after 5 mins"},
        TextCase{"Annual", "Enabled*07:30:00*EveryYear-12-25********10*4*30*100*0*a.m3u*t",
                 "Annualy at 07:30:00 on Dec 25", "Log off after 10 mins"},
        TextCase{"AnnualFebruary29", "Enabled*07:30:00*EveryYear-2-29********-1*-1*30*100*0*a.m3u*t", "<none>", "None"},
        TextCase{"EveryDay", "Enabled*07:30:00*EveryDay********45*1*30*100*0*a.m3u*t", "everyday at 07:30:00",
                 "Hibernate after 45 mins"},
        TextCase{"OnceNotAYear20", "Enabled*07:30:00*1999-7-4********60*2*30*100*0*a.m3u*t", "<none>",
                 "Standby after 60 mins"},
        TextCase{"ActionOutOfRange", "Enabled*07:30:00*EveryDay********60*5*30*100*0*a.m3u*t", "everyday at 07:30:00",
                 "<none>"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class CountingRestart : public RestartRequest {
public:
    int requests = 0;
    void requestRestart() override { ++requests; }
};

// Stands in for the dialog: records how it was opened and, when told to,
// stores a task behind the page's back as the dialog's OK does.
class RecordingEditor : public TaskEditorOpener {
public:
    QStringList opened;
    std::function<bool()> answer = [] { return false; };
    bool openTaskEditor(const QString& mode, int row) override
    {
        opened << mode + " " + QString::number(row);
        return answer();
    }
};

class TaskListPageTest : public testing::Test {
protected:
    QTemporaryDir dir;
    TaskFile file{dir.path()};
    CountingRestart restart;
    RecordingEditor editor;
    TaskListPage page{file, restart};

    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    void write(const QByteArray& bytes)
    {
        QFile out(file.path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

TEST_F(TaskListPageTest, SelectingAFormThatDoesNotMatchKeepsTheStartText)
{
    write("Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a\r\n"
          "Enabled*08:00:00*1999-7-4********-1*-1*30*100*0*a.m3u*b\r\n");
    ASSERT_TRUE(page.LoadTaskList());
    EXPECT_EQ(page.startText(), "None");
    page.select(0);
    page.select(1);
    EXPECT_EQ(page.startText(), "everyday at 07:30:00");
    EXPECT_EQ(page.finishText(), "None");
}

TEST_F(TaskListPageTest, ABadDateEndsTheHandlerBeforeTheFinishText)
{
    write("Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a\r\n"
          "Enabled*08:00:00*EveryYear-2-29********-1*-1*30*100*0*a.m3u*b\r\n");
    ASSERT_TRUE(page.LoadTaskList());
    page.select(0);
    page.select(1);
    EXPECT_EQ(page.startText(), "everyday at 07:30:00");
    EXPECT_EQ(page.finishText(), "Turn off after 60 mins");
}

// The page over a clock of its own, in the zone of Berlin, beside the companion's lastrun.dat.
class NextLineTest : public TaskListPageTest {
protected:
    FakeClock clock;
    TaskListPage timedPage{file, restart, &clock};
    QByteArray zoneBefore = qgetenv("TZ");

    void SetUp() override
    {
        TaskListPageTest::SetUp();
        qputenv("TZ", "Europe/Berlin");
        tzset();
        clock.current = QDateTime(QDate(2027, 1, 3), QTime(12, 0), QTimeZone("Europe/Berlin"));
    }
    void TearDown() override
    {
        zoneBefore.isNull() ? qunsetenv("TZ") : qputenv("TZ", zoneBefore);
        tzset();
        TaskListPageTest::TearDown();
    }
    void settle(const QByteArray& line, const char* localIso)
    {
        const QDateTime at(QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate).date(),
                           QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate).time(),
                           QTimeZone("Europe/Berlin"));
        QFile out(LastRun::path(dir.path()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(LastRun::lineOf(taskKey(line), at.toSecsSinceEpoch()).toLatin1() + "\r\n");
    }
};

TEST_F(NextLineTest, ShowsTheNextRunTheSkippedOneAndNeverForAnUntickedTask)
{
    const QByteArray daily = "Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a";
    write(daily + "\r\nDisabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*b\r\n");
    ASSERT_TRUE(timedPage.LoadTaskList());
    EXPECT_EQ(timedPage.nextText(), "");
    timedPage.select(0);
    EXPECT_EQ(timedPage.nextText(), "Next: Mon 04.01.2027 07:30:00");
    timedPage.select(1);
    EXPECT_EQ(timedPage.nextText(), "Next: never");

    // The companion was told to skip Monday's run: the line it keeps for the task says so.
    settle(daily, "2027-01-04T07:30:00");
    timedPage.select(0);
    EXPECT_EQ(timedPage.nextText(), "Next: Tue 05.01.2027 07:30:00 (Mon 04.01. skipped)");
    // Unticked, the task never runs; ticked again, its key is the same and the skip holds.
    ASSERT_TRUE(timedPage.setChecked(0, false));
    EXPECT_EQ(timedPage.nextText(), "Next: never");
    ASSERT_TRUE(timedPage.setChecked(0, true));
    EXPECT_EQ(timedPage.nextText(), "Next: Tue 05.01.2027 07:30:00 (Mon 04.01. skipped)");
}

TEST_F(NextLineTest, SaysThatThePCIsWokenWhileTheCompanionsWakeTimesAreTaken)
{
    write("Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a\r\nDisabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*b\r\n");
    ASSERT_TRUE(timedPage.LoadTaskList());
    for (const auto& [written, shown] : {std::pair{"1", "Next: Mon 04.01.2027 07:30:00, wakes the PC"},
                                         std::pair{"0", "Next: Mon 04.01.2027 07:30:00"}}) {
        ASSERT_FALSE(WakeNote::write(dir.path(), QByteArray(written) == "1"));
        timedPage.select(0);
        EXPECT_EQ(timedPage.nextText(), shown) << "wake.dat " << written;
        timedPage.select(1);
        EXPECT_EQ(timedPage.nextText(), "Next: never") << "wake.dat " << written;
    }
}

// logind is asked when the page is shown, not at its loading nor at each selection.
TEST_F(NextLineTest, SaysThatTasksPlayOnlyWhileLoggedInWithoutLingering)
{
    FakeUserLinger linger;
    TaskListPage page{file, restart, &clock, &linger};
    write("Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a\r\nDisabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*b\r\n");
    ASSERT_FALSE(WakeNote::write(dir.path(), true));
    linger.answer = false;
    ASSERT_TRUE(page.LoadTaskList());
    EXPECT_EQ(linger.asked, 0);
    page.refresh();
    page.select(0);
    EXPECT_EQ(page.nextText(), "Next: Mon 04.01.2027 07:30:00, wakes the PC, only while logged in");
    EXPECT_TRUE(page.onlyWhileLoggedIn());
    page.select(1);
    EXPECT_EQ(page.nextText(), "Next: never");
    page.select(0);
    EXPECT_EQ(linger.asked, 1);

    for (const auto& [answer, shown] :
         {std::pair{std::optional<bool>(true), "Next: Mon 04.01.2027 07:30:00, wakes the PC"},
          std::pair{std::optional<bool>(), "Next: Mon 04.01.2027 07:30:00, wakes the PC"},
          std::pair{std::optional<bool>(false), "Next: Mon 04.01.2027 07:30:00, wakes the PC, only while logged in"}}) {
        linger.answer = answer;
        page.refresh();
        EXPECT_EQ(page.nextText(), shown) << (answer ? (*answer ? "lingering" : "not lingering") : "logind unasked");
    }
    EXPECT_EQ(linger.asked, 4);
}

TEST_F(TaskListPageTest, EditWithoutASelectionDoesNothing)
{
    write("Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a\r\n");
    page.LoadTaskList();
    page.edit(-1, editor);
    EXPECT_TRUE(editor.opened.isEmpty());
    page.edit(0, editor);
    page.addNew(editor);
    EXPECT_EQ(editor.opened, QStringList({"Edit Scheduled Task 0", "New Scheduled Task -1"}));
}

TEST_F(TaskListPageTest, AStoredTaskReloadsTheListAndAsksForARestartACancelDoesNot)
{
    write("Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a\r\n");
    page.LoadTaskList();
    EXPECT_FALSE(page.addNew(editor));
    EXPECT_EQ(restart.requests, 0);

    editor.answer = [this] {
        write("Enabled*07:30:00*EveryDay********60*0*30*100*0*a.m3u*a\r\n"
              "Disabled*09:00:00*EveryDay********-1*-1*30*100*0*b.m3u*b\r\n");
        return true;
    };
    EXPECT_TRUE(page.edit(0, editor));
    EXPECT_EQ(page.count(), 2);
    EXPECT_EQ(page.entry(1).text, "b");
    EXPECT_EQ(restart.requests, 1);
}

TEST_F(TaskListPageTest, ADamagedLineIsMarkedAndNotSwitched)
{
    write("Enabled*07:30:00*EveryDay*broken\r\n");
    page.LoadTaskList();
    EXPECT_TRUE(page.entry(0).damaged);
    EXPECT_FALSE(page.entry(0).checked);
    EXPECT_TRUE(page.entry(0).text.endsWith(" (damaged)"));
    EXPECT_FALSE(page.setChecked(0, false));
    EXPECT_EQ(restart.requests, 0);
}

}
