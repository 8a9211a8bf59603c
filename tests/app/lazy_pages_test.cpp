#include "auto_close_panel.h"
#include "built_in_skin.h"
#include "companion_service.h"
#include "error_loop.h"
#include "fakes.h"
#include "player_over_fakes.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "skin_engine.h"
#include "start_up.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "task_file.h"
#include "task_list_page.h"
#include "daily_auto_play.h"
#include "player_fade_in.h"
#include "window_fakes.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Both windows as the program makes them, with the task and auto-close pages'
// parts: a page the start does not show is made when it is first shown.
class LazyPagesTest : public testing::Test, protected PlayerOverFakes<> {
protected:
    FakeShell shell;
    FakeServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    FakeClock clock;
    FakePower power;
    Player player{playerParts(), dir.filePath("auto.ini")};
    TSkinEngine skin;
    bool skinLoaded = (loadBuiltInSkin(skin), true);
    PlayerLaunch launch{player};
    TForm_main form{{player, launch, skin, shell, companion, errors, dir.filePath("help.html")}};
    TaskFile taskFile{dir.path()};
    TaskListPage tasks{taskFile, form};
    PlayerFadeIn fadeIn{player};
    DailyAutoPlay daily{IniFile(dir.filePath("auto.ini")), fadeIn, companion};
    AutoCloseParts autoClose{dir.filePath("auto.ini"), form, clock, {player, power, [] {}}};
    TForm_list list{{{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(), daily,
                     &tasks, &autoClose}};
    bool connected = (connectWindows(form, player, launch, list, list, errors), true);

    void SetUp() override
    {
        QFile file(dir.filePath("autoplay.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Enabled*07:30:00*EveryDay********60*0*30*120*5**Wake up\r\n");
    }
    QList<TForm_list::Page> builtPages() const
    {
        QList<TForm_list::Page> pages;
        for (TForm_list::Page page : {TForm_list::Page::Tasks, TForm_list::Page::AutoClose, TForm_list::Page::About})
            if (list.pageBuilt(page))
                pages << page;
        return pages;
    }
};

struct PageRow {
    const char* command;
    std::function<void(TForm_main&)> open;
    TForm_list::Page page;
    const char* control;   // one of the controls the page makes
};

TEST_F(LazyPagesTest, APageIsMadeAtItsFirstShowingAndKeptAfter)
{
    startPlayer(form, list, {}, errors, dir.filePath("auto.ini"));
    list.connectCompanion();
    list.showPlaylistPanel();
    EXPECT_EQ(builtPages(), QList<TForm_list::Page>());
    for (const char* name : {"CheckListBox1", "SpeedButton3", "OK", "Panelhide"})
        EXPECT_EQ(list.control(name), nullptr) << name;

    const PageRow rows[] = {
        {"Auto Play", [](TForm_main& f) { f.Autoplay1Click(); }, TForm_list::Page::Tasks, "CheckListBox1"},
        {"Auto Close", [](TForm_main& f) { f.Autoclose1Click(); }, TForm_list::Page::AutoClose, "SpeedButton3"},
        {"About", [](TForm_main& f) { f.N25Click(); }, TForm_list::Page::About, "OK"},
    };
    QList<TForm_list::Page> expected;
    for (const PageRow& row : rows) {
        row.open(form);
        expected << row.page;
        EXPECT_EQ(builtPages(), expected) << row.command;
        QWidget* made = list.control(row.control);
        ASSERT_NE(made, nullptr) << row.command;
        EXPECT_TRUE(made->isVisible()) << row.command;
        // Shown again, the page is the one made before.
        form.N18Click();
        row.open(form);
        EXPECT_EQ(list.control(row.control), made) << row.command;
    }
    // The task page shows the task file as it stands when the page is first shown.
    auto* rowsShown = static_cast<QListWidget*>(list.control("CheckListBox1"));
    ASSERT_EQ(rowsShown->count(), 1);
    EXPECT_EQ(rowsShown->item(0)->text(), "Wake up");
    EXPECT_EQ(rowsShown->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(messages.shown.isEmpty());
}

}
