#include "playlist_files.h"
#include "program_windows.h"
#include "shuffle_pool.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A page the start does not show is made when it is first shown.
class LazyPagesTest : public testing::Test, protected ProgramWindows {
protected:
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
