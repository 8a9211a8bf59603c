#include "error_loop.h"
#include "fakes.h"
#include "last_run.h"
#include "restart_request.h"
#include "task_file.h"
#include "task_list_page.h"
#include "task_list_panel.h"
#include "test_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QByteArray daily = "Enabled*07:30:00*EveryDay********60*0*30*100*0*/m/a.m3u*Wake up";
const QByteArray weekly = "Disabled*7:05:00 PM**Mon*****Sat**-1*-1*30*100*0**tea*time";
const QByteArray damaged = "Enabled*07:30:00*EveryDay*cut short";

class CountingRestart : public RestartRequest {
public:
    int requests = 0;
    void requestRestart() override { ++requests; }
};

class TaskListPanelTest : public testing::Test {
protected:
    QTemporaryDir dir;
    TaskFile file{dir.path()};
    CountingRestart restart;
    TaskListPage page{file, restart};
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    QFrame frame;
    TaskListPanel panel{frame, page, nullptr, errors};

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        frame.resize(295, 233);
        frame.show();
        QApplication::setActiveWindow(&frame);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void writeFile(const QByteArray& bytes) { ::writeFile(file.path(), bytes); }
    QByteArray fileBytes() const
    {
        QFile in(file.path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    void load(const QByteArray& bytes)
    {
        writeFile(bytes);
        panel.LoadTaskList();
    }
    QListWidget* list() const { return panel.CheckListBox1; }
    QWidget* viewport() const { return list()->viewport(); }
    QRect rowRect(int row) const { return list()->visualItemRect(list()->item(row)); }
    void clickRow(int row) { QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, rowRect(row).center()); }
    // The check mark's box, as the list's style places it in the row.
    void clickCheck(int row)
    {
        QStyleOptionViewItem option;
        option.initFrom(list());
        option.rect = rowRect(row);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list());
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    }
    QStringList texts() const
    {
        QStringList shown;
        for (int i = 0; i < list()->count(); ++i)
            shown << list()->item(i)->text();
        return shown;
    }
};

TEST_F(TaskListPanelTest, LoadShowsTitlesTicksAndDamagedMarks)
{
    load(daily + "\r\n" + weekly + "\r\n" + damaged + "\r\n");
    EXPECT_EQ(texts(), QStringList({"Wake up", "tea*time", "cut short (damaged)"}));
    EXPECT_EQ(list()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list()->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(panel.Label22->text(), "None");
    EXPECT_EQ(panel.Label26->text(), "None");
}

// The page opened by the menu or the face's box gives the list the focus,
// which makes its first row current with nothing selected: the values stay
// "None" until the user selects a task.
TEST_F(TaskListPanelTest, TheValuesSayNoneUntilARowIsSelected)
{
    load(daily + "\r\n" + weekly + "\r\n");
    list()->setFocus(Qt::TabFocusReason);
    // What the view's focus does when it finds no current row.
    list()->selectionModel()->setCurrentIndex(list()->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    ASSERT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(panel.Label22->text(), "None");
    EXPECT_EQ(panel.Label26->text(), "None");
    EXPECT_EQ(panel.Label27->text(), "");
    QTest::keyClick(viewport(), Qt::Key_Down);
    EXPECT_EQ(panel.Label22->text(), "weekly at 7:05:00 PM on Mon Sat ");
}

// Every day of the week makes the longest start text: it takes a second line
// in the page's own type, inside the box, above the finish line.
TEST_F(TaskListPanelTest, ALongWeeklyTextTakesTwoLinesInThePagesType)
{
    const QByteArray everyDay = "Enabled*07:30:00**Mon*Tues*Wed*Thurs*Fri*Sat*Sun*-1*-1*30*100*0**all week";
    load(daily + "\r\n" + everyDay + "\r\n");
    clickRow(1);
    QLabel* start = panel.Label22;
    EXPECT_EQ(start->text(), "weekly at 07:30:00 on Sun Mon Tues Wed Thurs Fri Sat ");
    EXPECT_EQ(QFontInfo(start->font()).pixelSize(), QFontInfo(panel.GroupBox1->font()).pixelSize());
    const int lines = start->height() / QFontMetrics(start->font()).lineSpacing();
    EXPECT_EQ(lines, 2);
    const auto caption = panel.GroupBox1->findChild<QLabel*>("Label21");
    EXPECT_LE(std::abs(start->y() - caption->y()), 1) << "the text starts on its caption's line";
    for (QLabel* label : {start, panel.Label23, panel.Label26, panel.Label27})
        EXPECT_TRUE(panel.GroupBox1->rect().contains(label->geometry())) << label->objectName().toStdString();
    EXPECT_GT(panel.Label23->y(), start->geometry().bottom());
    EXPECT_GT(panel.Label27->y(), panel.Label26->geometry().bottom());
    // A short text back on one line, the finish line back at its place.
    clickRow(0);
    EXPECT_EQ(start->height(), QFontMetrics(start->font()).height());
    EXPECT_EQ(panel.Label23->y(), 32);
}

TEST_F(TaskListPanelTest, LoadWithAMissingFileChangesNothing)
{
    load(daily + "\r\n");
    QFile::remove(file.path());
    panel.LoadTaskList();
    EXPECT_EQ(texts(), QStringList({"Wake up"}));
    EXPECT_EQ(fileBytes(), "<missing>");
}

TEST_F(TaskListPanelTest, SelectingARowShowsItsStartAndFinish)
{
    load(daily + "\r\n" + weekly + "\r\n" + "Enabled*06:00:00*2005-7-4********45*-1*30*100*0**once\r\n"
         + "Enabled*06:00:00*EveryMonth-15********10*3*30*100*0**monthly\r\n");
    clickRow(0);
    // The next time comes from the system's clock: only its form is known here.
    const QList<std::tuple<QString, QString, QString>> shown = {
        {"everyday at 07:30:00", "Turn off after 60 mins", "Next: ???"},
        {"weekly at 7:05:00 PM on Mon Sat ", "None", "Next: never"},
        {"Only at 06:00:00 on Jul 4,2005", "Stop after 45 mins", "Next: never"},
        {"Monthly at 06:00:00 on 15", "Reboot after 10 mins", "Next: ??? 15.??.20?? 06:00:00"},
    };
    for (const auto& [start, finish, next] : shown) {
        EXPECT_EQ(panel.Label22->text(), start);
        EXPECT_EQ(panel.Label26->text(), finish);
        const QRegularExpression nextForm(QRegularExpression::wildcardToRegularExpression(next + "*"));
        EXPECT_TRUE(nextForm.match(panel.Label27->text()).hasMatch()) << panel.Label27->text().toStdString();
        // Inside the properties' box, whole.
        EXPECT_TRUE(panel.GroupBox1->rect().contains(panel.Label27->geometry())) << panel.Label27->text().toStdString();
        QTest::keyClick(viewport(), Qt::Key_Down);
    }
    EXPECT_EQ(restart.requests, 0);
}

TEST_F(TaskListPanelTest, ShowingThePageAgainShowsARunSkippedMeanwhile)
{
    load(daily + "\r\n");
    clickRow(0);
    EXPECT_FALSE(panel.Label27->text().contains("skipped")) << panel.Label27->text().toStdString();
    // The companion settles the task past its next run, as a "Skip this time" does.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 36 * 60 * 60;
    ::writeFile(LastRun::path(dir.path()), LastRun::lineOf(taskKey(daily), later).toLatin1() + "\r\n");
    frame.hide();
    frame.show();
    EXPECT_TRUE(panel.Label27->text().contains("skipped")) << panel.Label27->text().toStdString();
}

// Lingering turned on while the player runs (loginctl enable-linger) shows
// once the page is shown again.
TEST_F(TaskListPanelTest, WithoutLingeringTheNextTimeSaysOnlyWhileLoggedInUntilThePageShowsItOn)
{
    FakeUserLinger linger;
    linger.answer = false;
    TaskListPage lingerPage{file, restart, nullptr, &linger};
    QFrame lingerFrame;
    TaskListPanel lingerPanel{lingerFrame, lingerPage, nullptr, errors};
    lingerFrame.resize(295, 233);
    lingerFrame.show();
    writeFile(daily + "\r\n");
    lingerPanel.LoadTaskList();
    QTest::mouseClick(lingerPanel.CheckListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lingerPanel.CheckListBox1->visualItemRect(lingerPanel.CheckListBox1->item(0)).center());
    const QLabel* next = lingerPanel.Label27;
    EXPECT_TRUE(next->text().endsWith(", only while logged in")) << next->text().toStdString();
    EXPECT_TRUE(next->toolTip().contains("loginctl enable-linger")) << next->toolTip().toStdString();
    EXPECT_TRUE(lingerPanel.GroupBox1->rect().contains(next->geometry())) << "the longer line stays inside its box";

    linger.answer = true;
    lingerFrame.hide();
    lingerFrame.show();
    EXPECT_FALSE(next->text().contains("logged in")) << next->text().toStdString();
    EXPECT_TRUE(next->toolTip().isEmpty()) << next->toolTip().toStdString();
}

TEST_F(TaskListPanelTest, TickingWritesOnlyFieldOneAndAsksForARestart)
{
    load(daily + "\r\n" + weekly + "\r\n");
    clickCheck(1);
    EXPECT_EQ(list()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(fileBytes(), daily + "\r\n" + "Enabled" + weekly.mid(weekly.indexOf('*')) + "\r\n");
    EXPECT_EQ(restart.requests, 1);
    clickCheck(0);
    EXPECT_TRUE(fileBytes().startsWith("Disabled*07:30:00*EveryDay"));
    EXPECT_EQ(restart.requests, 2);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(TaskListPanelTest, ADamagedLineCannotBeTicked)
{
    load(damaged + "\r\n");
    const QByteArray before = fileBytes();
    clickCheck(0);
    QTest::keyClick(viewport(), Qt::Key_Space);
    EXPECT_EQ(list()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(restart.requests, 0);
}

TEST_F(TaskListPanelTest, DeleteRemovesTheRowAndRewritesTheFileWithoutARestart)
{
    load(daily + "\r\n" + weekly + "\r\n");
    clickRow(0);
    QTest::mouseClick(panel.Button2, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({"tea*time"}));
    EXPECT_EQ(fileBytes(), weekly + "\r\n");
    EXPECT_EQ(restart.requests, 0);
    // The value labels keep the last selected task; its next time is gone with it.
    EXPECT_EQ(panel.Label22->text(), "everyday at 07:30:00");
    EXPECT_EQ(panel.Label27->text(), "");
}

// The row after the deleted one is not selected, so a second Delete, which
// asks nothing, removes nothing; the values keep the deleted task's.
TEST_F(TaskListPanelTest, AfterDeleteNoRowIsSelectedAndTheValuesStay)
{
    const QByteArray bed = "Enabled*22:00:00*EveryMonth-15********10*3*30*100*0**Bed";
    for (int row : {0, 1}) {
        load(daily + "\r\n" + bed + "\r\n" + weekly + "\r\n");
        clickRow(row);
        const QString start = panel.Label22->text(), finish = panel.Label26->text();
        QTest::mouseClick(panel.Button2, Qt::LeftButton);
        EXPECT_EQ(list()->count(), 2) << "row " << row;
        EXPECT_TRUE(list()->selectedItems().isEmpty()) << "row " << row;
        EXPECT_EQ(panel.Label22->text(), start) << "row " << row;
        EXPECT_EQ(panel.Label26->text(), finish) << "row " << row;
        const QByteArray after = fileBytes();
        QTest::mouseClick(panel.Button2, Qt::LeftButton);
        EXPECT_EQ(list()->count(), 2) << "row " << row;
        EXPECT_EQ(fileBytes(), after) << "row " << row;
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A folder in the file's place refuses every write, for root too: the mark
// and the row stay as the lines still hold them.
TEST_F(TaskListPanelTest, ARefusedTickOrDeleteLeavesTheListAsItWas)
{
    load(daily + "\r\n" + weekly + "\r\n");
    ASSERT_TRUE(QFile::remove(file.path()));
    ASSERT_TRUE(QDir().mkdir(file.path()));
    clickCheck(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->item(1)->checkState(), Qt::Unchecked);
    clickRow(0);
    QTest::mouseClick(panel.Button2, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), QStringList({"Wake up", "tea*time"}));
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(restart.requests, 0);
    ASSERT_TRUE(QDir().rmdir(file.path()));
    QTest::mouseClick(panel.Button2, Qt::LeftButton);
    EXPECT_EQ(fileBytes(), weekly + "\r\n");
}

TEST_F(TaskListPanelTest, DeletingTheOnlyTaskLeavesAnEmptyFile)
{
    load(daily + "\r\n");
    clickRow(0);
    QTest::mouseClick(panel.Button2, Qt::LeftButton);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(fileBytes(), "");
}

}
