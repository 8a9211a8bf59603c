#include "application_windows.h"
#include "built_in_skin.h"
#include "companion_service.h"
#include "daily_auto_play.h"
#include "player_fade_in.h"
#include "error_loop.h"
#include "ini_file.h"
#include "playlist_names_model.h"
#include "playlist_page_fixture.h"
#include "playlist_view.h"
#include "skin_check_box.h"
#include "skin_engine.h"
#include "t_form_list.h"
#include "media_files.h"
#include "tagged_media.h"

#include "skin/skin_test_support.h"

#include <QDialog>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {

class PlaylistWindowTest : public PlaylistPageFixture {
protected:
    TSkinEngine skin;
    bool skinLoaded = (loadBuiltInSkin(skin), true);
    FakeShell shell;
    FakeServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    PlayerFadeIn fadeIn{player};
    DailyAutoPlay daily{IniFile(dir.filePath("auto.ini")), fadeIn, companion};
    TForm_list form{{{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(), daily}};

    PlaylistView* list() const { return static_cast<PlaylistView*>(form.listbox_show); }
    QWidget* viewport() const { return form.listbox_show->viewport(); }
    QPoint rowCentre(int row) const { return list()->visualRect(list()->model()->index(row, 0)).center(); }
    TSkinCheckBox* tab(const char* name) const { return static_cast<TSkinCheckBox*>(form.control(name)); }

    // The window as the program starts it, over default.m3u holding `names`, and shown.
    void open(const QStringList& names)
    {
        QStringList paths = tracks(names);
        files.PlaylistFiles::SaveDefaultPlaylist(paths);
        form.FormCreate({});
        files.saves = 0;
        form.showPlaylistPanel();
        QApplication::setActiveWindow(&form);
        form.listbox_show->setFocus();
    }
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, rowCentre(row));
    }
    QList<int> selected() const
    {
        QList<int> rows;
        for (const QModelIndex& index : list()->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QStringList shownNames() const
    {
        QStringList shown;
        for (int i = 0; i < list()->model()->rowCount(); ++i)
            shown << list()->model()->index(i, 0).data().toString();
        return shown;
    }
    // An entry dragged within the display list and let go at `at`.
    void dragEntryTo(QPoint at)
    {
        std::unique_ptr<QMimeData> data(list()->entryDragData());
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
};

TEST_F(PlaylistWindowTest, StartsHiddenOnItsFaceAndShowsAtItsPlace)
{
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(static_cast<QLabel*>(form.control("filetimeshow"))->text(), "MP3 list");
    EXPECT_EQ(form.control("filetimeshow")->pos(), QPoint(146, 8));
    EXPECT_TRUE(tab("list")->Checked());
    EXPECT_TRUE(form.control("Panel3")->isVisibleTo(&form));
    EXPECT_FALSE(tab("aclose")->isVisibleTo(&form));
    form.showWindow();
    EXPECT_EQ(form.geometry(), QRect(346, 168, 317, 300));
    EXPECT_FALSE(form.mask().isEmpty());
    EXPECT_NE(form.mask(), QRegion(0, 0, 317, 300));   // shaped, not square
    EXPECT_EQ(list()->geometry(), QRect(3, 3, 289, 204));
    EXPECT_EQ(form.control("Button_exit")->geometry(), QRect(288, 10, 9, 9));
    const std::pair<const char*, int> tabs[] = {{"list", 11}, {"about", 67}, {"ab", 123}};
    for (const auto& [name, x] : tabs)
        EXPECT_EQ(form.control(name)->geometry(), QRect(x, 32, 56, 26)) << name;
    EXPECT_EQ(form.control("Botton_Min")->toolTip(), "Minimize");
    const std::pair<const char*, int> tools[] = {{"LoadSBtn", 11}, {"addSBtn", 43}, {"delSBtn", 75},
                                                 {"clrbtn", 108}, {"SaveSBtn", 140}};
    for (const auto& [name, x] : tools)
        EXPECT_EQ(form.control(name)->geometry(), QRect(x, 270, 24, 18)) << name;
    skintest::click(form.control("Button_exit"), QPoint(4, 4));
    EXPECT_FALSE(form.isVisible());
}

struct SwitchCase {
    const char* name;
    std::function<void(TForm_list&)> run;
    const char* title;
    const char* pressed;
    const char* panel;
    bool tools;
};

class PageSwitchTest : public PlaylistWindowTest, public testing::WithParamInterface<SwitchCase> {};

void clickTab(TForm_list& form, const char* name)
{
    skintest::click(form.control(name), QPoint(28, 13));
}

TEST_P(PageSwitchTest, ATabOrAMainWindowCommandShowsOnePageAndPressesOneTab)
{
    const SwitchCase& c = GetParam();
    form.showAboutPanel();   // every switch starts somewhere else
    form.showAutoPlayPanel();
    form.hide();
    c.run(form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(static_cast<QLabel*>(form.control("filetimeshow"))->text(), c.title);
    for (const char* name : {"list", "about", "ab", "aclose"})
        EXPECT_EQ(tab(name)->Checked(), std::strcmp(name, c.pressed) == 0) << name;
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4"})
        EXPECT_EQ(form.control(name)->isVisible(), std::strcmp(name, c.panel) == 0) << name;
    for (const char* name : {"LoadSBtn", "addSBtn", "delSBtn", "clrbtn", "SaveSBtn"})
        EXPECT_EQ(form.control(name)->isVisible(), c.tools) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PageSwitchTest,
    testing::Values(
        SwitchCase{"PlaylistTab", [](TForm_list& f) { f.show(); clickTab(f, "list"); }, "MP3 List", "list", "Panel3", true},
        SwitchCase{"PlaylistCommand", [](TForm_list& f) { f.showPlaylistPanel(); }, "MP3 List", "list", "Panel3", true},
        SwitchCase{"TasksTab", [](TForm_list& f) { f.show(); clickTab(f, "about"); }, "Auto Play Settings", "about",
                   "Panel1", false},
        SwitchCase{"TasksCommand", [](TForm_list& f) { f.showAutoPlayPanel(); }, "Auto Play Settings", "about",
                   "Panel1", false},
        SwitchCase{"AutoCloseCommand", [](TForm_list& f) { f.showAutoClosePanel(); }, "Auto Close Settings",
                   "aclose", "Panel2", false},
        SwitchCase{"AboutTab", [](TForm_list& f) { f.show(); clickTab(f, "ab"); }, "About...", "ab", "Panel4", false},
        SwitchCase{"AboutCommand", [](TForm_list& f) { f.showAboutPanel(); }, "About...", "ab", "Panel4", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Minimize takes both windows to the taskbar; restoring either, or showing a
// page, brings both back; a closed window stays closed.
TEST_F(PlaylistWindowTest, TheWindowsMinimizeAndComeBackAsOneApplication)
{
    QWidget mainWindow;
    ApplicationWindows::restoreTogether(mainWindow);
    mainWindow.show();
    form.showWindow();
    const auto minimized = [](const QWidget& window) { return bool(window.windowState() & Qt::WindowMinimized); };
    const auto minimize = [&] {
        skintest::click(form.control("Botton_Min"), QPoint(4, 4));
        ASSERT_TRUE(minimized(form));
        ASSERT_TRUE(minimized(mainWindow));
    };

    minimize();
    mainWindow.setWindowState(Qt::WindowNoState);   // as a click on the taskbar button restores it
    EXPECT_FALSE(minimized(form));
    EXPECT_TRUE(form.isVisible());

    minimize();
    form.showPlaylistPanel();   // Ctrl+L in the main window
    EXPECT_FALSE(minimized(form));
    EXPECT_FALSE(minimized(mainWindow));

    minimize();
    form.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(minimized(mainWindow));
    skintest::click(form.control("Button_exit"), QPoint(4, 4));
    ASSERT_FALSE(form.isVisible());
    ApplicationWindows::minimize();   // the main window's Minimize
    ASSERT_TRUE(minimized(mainWindow));
    mainWindow.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(form.isVisible());   // closed, it stays closed
    form.showAutoPlayPanel();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(minimized(form));
}

// A window manager that offers Minimize on a modal dialog takes its owner
// with it; both come back at once, so that the windows it blocks are never
// left without it.
TEST_F(PlaylistWindowTest, AModalDialogMinimisedComesBackWithItsOwner)
{
    ApplicationWindows::keepModalDialogsInSight();
    form.showWindow();
    QDialog editor(&form);
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();
    form.setWindowState(Qt::WindowMinimized);
    editor.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(editor.isVisible());

    // A window that blocks nothing may still be minimised.
    editor.hide();
    QDialog modeless(&form);
    modeless.show();
    modeless.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(modeless.windowState() & Qt::WindowMinimized);
}

TEST_F(PlaylistWindowTest, ShowingTheWindowKeepsItsPage)
{
    form.showAboutPanel();
    form.hide();
    form.showWindow();
    EXPECT_EQ(form.page(), TForm_list::Page::About);
    EXPECT_TRUE(form.control("Panel4")->isVisible());
    clickTab(form, "ab");   // the pressed tab stays pressed
    EXPECT_TRUE(tab("ab")->Checked());
}

TEST_F(PlaylistWindowTest, AddFilesButtonAppendsThreeToTwoAndMakesTheFirstAddedCurrent)
{
    open({"a", "b"});
    dialogs.chosenFiles = tracks({"c", "d", "e"});
    QTest::mouseClick(form.control("addSBtn"), Qt::LeftButton);
    EXPECT_EQ(shownNames(), QStringList({"1. a", "2. b", "3. c", "4. d", "5. e"}));
    EXPECT_EQ(list()->currentIndex().row(), 2);
    EXPECT_EQ(playlist.pathIndex(), 2);
    EXPECT_EQ(defaultPlaylist(), tracks({"a", "b", "c", "d", "e"}));
}

TEST_F(PlaylistWindowTest, DeleteKeyWithNothingSelectedRemovesNothing)
{
    open({"a", "b", "c"});
    QTest::keyClick(form.listbox_show, Qt::Key_Delete);
    EXPECT_EQ(shownNames(), QStringList({"1. a", "2. b", "3. c"}));
    EXPECT_EQ(files.saves, 1);   // saved and renumbered all the same
}

TEST_F(PlaylistWindowTest, DeletingThePlayingEntryLetsItPlayOnAndTheNumbersCloseUp)
{
    open({"a", "b", "c", "d", "e"});
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, rowCentre(3));
    ASSERT_EQ(device.openPath, track("d"));
    EXPECT_EQ(player.titleLine(), "4. d");
    click(1);
    click(3, Qt::ControlModifier);
    ASSERT_EQ(selected(), QList<int>({1, 3}));
    QTest::keyClick(form.listbox_show, Qt::Key_Delete);
    EXPECT_EQ(shownNames(), QStringList({"1. a", "2. c", "3. e"}));
    EXPECT_EQ(playlist.paths(), tracks({"a", "c", "e"}));
    EXPECT_EQ(defaultPlaylist(), playlist.paths());
    EXPECT_EQ(device.openPath, track("d"));
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(poll.on);
}

TEST_F(PlaylistWindowTest, DraggingEntryFiveOntoEntryTwoMovesItInBothLists)
{
    open({"a", "b", "c", "d", "e", "f"});
    click(4);
    dragEntryTo(rowCentre(1));
    EXPECT_EQ(playlist.paths(), tracks({"a", "e", "b", "c", "d", "f"}));
    EXPECT_EQ(shownNames(), QStringList({"1. a", "2. e", "3. b", "4. c", "5. d", "6. f"}));
    EXPECT_EQ(defaultPlaylist(), playlist.paths());
    EXPECT_EQ(list()->currentIndex().row(), 1);
    EXPECT_EQ(playlist.pathIndex(), 1);
}

TEST_F(PlaylistWindowTest, AnEntryDroppedBelowTheLastMovesNothing)
{
    open({"a", "b", "c", "d", "e", "f"});
    click(4);
    dragEntryTo(QPoint(20, 6 * PlaylistView::entryHeight + 20));
    EXPECT_EQ(playlist.paths(), tracks({"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(files.saves, 0);
    EXPECT_EQ(list()->currentIndex().row(), 4);
}

TEST_F(PlaylistWindowTest, ADragNearTheTopOrBottomScrollsOneLine)
{
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QString::number(i);
    open(many);
    QScrollBar* bar = list()->verticalScrollBar();
    bar->setValue(50);
    std::unique_ptr<QMimeData> data(list()->entryDragData());
    const int height = viewport()->height();
    // Moves go where the drag entered.
    QDragEnterEvent enter(QPoint(20, height / 2), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    const std::pair<int, int> cases[] = {{0, 49}, {3, 48}, {4, 48}, {height / 2, 48},
                                         {height - 14, 48}, {height - 13, 49}, {height - 1, 50}};
    for (const auto& [y, value] : cases) {
        QDragMoveEvent move(QPoint(20, y), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        EXPECT_EQ(bar->value(), value) << "y " << y;
    }
    // A drag from elsewhere is not taken.
    QMimeData other;
    other.setData(PlaylistNamesModel::entryMimeType, "1:2");
    QDragEnterEvent strange(QPoint(20, 20), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &strange);
    EXPECT_FALSE(strange.isAccepted());
}

// The page tabs take the keyboard: Tab reaches them, their place is marked,
// Space or Enter picks the page (the keyboard smoke test sees the task page's
// list take the focus then).
TEST_F(PlaylistWindowTest, TheTabsAreReachedAndPickedByKeys)
{
    open({"a"});
    ASSERT_TRUE(list()->hasFocus());
    TSkinCheckBox* tasks = tab("about");
    const QImage unfocused = tasks->grab().toImage();
    const std::pair<int, const char*> keys[] = {{Qt::Key_Space, "Panel1"}, {Qt::Key_Return, "Panel4"}};
    for (const auto& [key, panel] : keys) {
        TSkinCheckBox* picked = std::strcmp(panel, "Panel1") == 0 ? tasks : tab("ab");
        picked->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(picked->hasFocus()) << panel;
        if (picked == tasks) {
            EXPECT_NE(tasks->grab().toImage(), unfocused) << "no focus mark";
        }
        QTest::keyClick(picked, Qt::Key(key));
        EXPECT_TRUE(picked->Checked()) << panel;
        EXPECT_TRUE(form.control(panel)->isVisible()) << panel;
    }
    // Tab order: from the list on to the window's next stop, a tab among them.
    QStringList reached;
    list()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_TRUE(reached.contains("list") && reached.contains("about") && reached.contains("ab")) << reached.join(' ').toStdString();
}

// The playlist page is black to its bevel, and its scroll bar dark: no light
// frame or pale bar around the black list.
TEST_F(PlaylistWindowTest, ThePlaylistPageIsBlackToItsBevel)
{
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QString::number(i);
    open(many);
    QWidget* page = form.control("Panel3");
    ASSERT_NE(page, nullptr);
    const QImage drawn = page->grab().toImage();
    const auto dark = [](QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 0x50; };
    const int middleX = page->width() / 2, middleY = page->height() / 2;
    const QPoint gaps[] = {{middleX, 2}, {middleX, page->height() - 3}, {2, middleY}, {page->width() - 3, middleY}};
    for (const QPoint& gap : gaps)
        EXPECT_TRUE(dark(drawn.pixel(gap))) << gap.x() << "," << gap.y() << " is " << std::hex << drawn.pixel(gap);
    QScrollBar* bar = list()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QImage barDrawn = bar->grab().toImage();
    int light = 0;
    for (int y = 0; y < barDrawn.height(); ++y)
        for (int x = 0; x < barDrawn.width(); ++x)
            light += !dark(barDrawn.pixel(x, y)) && qGreen(barDrawn.pixel(x, y)) > 0xb0;
    EXPECT_EQ(light, 0) << "pale pixels in the scroll bar";
}

// Whatever moves the current entry, the user sees it: keys, Add Files, Play
// after a scroll away, the playing entry's advance, shown or hidden.
TEST_F(PlaylistWindowTest, TheCurrentEntryStaysInView)
{
    QStringList many;
    for (int i = 0; i < 5000; ++i)
        many << QString::number(i);
    open(many);
    QScrollBar* bar = list()->verticalScrollBar();
    const auto expectInView = [&](int row, const char* what) {
        EXPECT_EQ(list()->currentIndex().row(), row) << what;
        EXPECT_TRUE(viewport()->rect().contains(list()->visualRect(list()->currentIndex()))) << what;
    };
    click(0);
    for (int i = 0; i < 26; ++i)
        QTest::keyClick(form.listbox_show, Qt::Key_Down);
    expectInView(26, "26 presses of Down");
    QTest::keyClick(form.listbox_show, Qt::Key_End);
    expectInView(4999, "End");
    QTest::keyClick(form.listbox_show, Qt::Key_Home);
    expectInView(0, "Home");

    dialogs.chosenFiles = tracks({"new"});
    QTest::mouseClick(form.control("addSBtn"), Qt::LeftButton);
    expectInView(5000, "Add Files");

    bar->setValue(0);   // the user scrolls away with the wheel
    form.menuItem("Play(&P)")->trigger();
    ASSERT_EQ(device.openPath, track("new"));
    expectInView(5000, "Play");

    click(3);
    form.menuItem("Play(&P)")->trigger();
    bar->setValue(bar->maximum());
    device.currentMode = MediaMode::Stopped;   // the clip played to its end
    player.pollTick();
    ASSERT_EQ(device.openPath, track("4"));
    expectInView(4, "the advance to the next clip");

    form.hide();
    bar->setValue(bar->maximum());
    device.currentMode = MediaMode::Stopped;
    player.pollTick();
    form.showWindow();
    expectInView(5, "an advance while the window was hidden");
}

TEST_F(PlaylistWindowTest, InvertSelectAndSelectAll)
{
    open({"a", "b", "c", "d"});
    click(0);
    click(2, Qt::ControlModifier);
    form.menuItem("Invert Select(&I)")->trigger();
    EXPECT_EQ(selected(), QList<int>({1, 3}));
    QTest::keyClick(form.listbox_show, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selected(), QList<int>({0, 1, 2, 3}));
}

TEST_F(PlaylistWindowTest, PlayOnAnEmptyListDoesNothing)
{
    open({});
    form.menuItem("Play(&P)")->trigger();
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(device.log.isEmpty());
    EXPECT_TRUE(dialogs.requests.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(PlaylistWindowTest, ClearWhilePlayingKeepsPlaying)
{
    open({"a", "b"});
    form.menuItem("Play(&P)")->trigger();
    ASSERT_EQ(device.mode(), MediaMode::Playing);
    QTest::mouseClick(form.control("clrbtn"), Qt::LeftButton);
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_EQ(defaultPlaylist(), QStringList());
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_EQ(player.titleLine(), "1. a");
}

TEST_F(PlaylistWindowTest, FilesDroppedOnTheWindowAreAppended)
{
    open({"a"});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(track("b")), QUrl::fromLocalFile(dir.path())});
    QDropEvent drop(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QApplication::sendEvent(&form, &drop);
    EXPECT_EQ(playlist.paths(), QStringList({track("a"), track("b"), dir.path()}));
    EXPECT_EQ(shownNames().size(), 3);
    EXPECT_EQ(files.saves, 2);   // once per dropped item
}

TEST_F(PlaylistWindowTest, TheMainWindowsChangesShowAtOnce)
{
    open({"a", "b"});
    player.addDroppedFiles({track("c")});   // a drop on the main window
    EXPECT_EQ(shownNames(), QStringList({"1. a", "2. b", "3. c"}));
    player.next();
    EXPECT_EQ(list()->currentIndex().row(), playlist.displayIndex());
}

TEST_F(PlaylistWindowTest, MenuHasItsOrderCaptionsAndShortcuts)
{
    QStringList items;
    for (QAction* action : form.PopupMenu1->actions())
        items << (action->isSeparator() ? "-" : action->text() + " " + action->shortcut().toString());
    EXPECT_EQ(items, QStringList({"Play(&P) ", "-", "Add Files(&M) ", "-", "Select All Ctrl+A",
                                  "Invert Select(&I) ", "Delete Del", "Clear List(&C) ", "-", "Names From All Tags "}));
    EXPECT_FALSE(form.PopupMenu1->separatorsCollapsible());
}

TEST_F(PlaylistWindowTest, NamesFromAllTagsIsOffByDefaultKeptInAutoIniAndRenamesTheList)
{
    if (!TaggedMedia::encoderAvailable())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString flac = dir.filePath("dawn chorus.flac");
    ASSERT_TRUE(TaggedMedia::encode(flac));
    ASSERT_TRUE(TaggedMedia::tagOther(flac, {"The First Light Over The Hills", "The Morning Orchestra", {}, 0}));
    const QString id3v1 = dir.filePath("tagged.mp3");
    MediaFiles::writeTagged(id3v1, "Waterloo", "ABBA");
    files.PlaylistFiles::SaveDefaultPlaylist({flac, id3v1});
    player.loadPlaySettings();
    form.FormCreate({});
    const QStringList asEver{"1. dawn chorus.", "2. ABBA - Waterloo"};
    EXPECT_EQ(shownNames(), asEver);

    QAction* item = form.menuItem("Names From All Tags");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    emit form.PopupMenu1->aboutToShow();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    const QStringList fromAllTags{"1. The Morning Orchestra - The First Light Over The Hills", "2. ABBA - Waterloo"};
    EXPECT_EQ(shownNames(), fromAllTags);
    EXPECT_EQ(IniFile(dir.filePath("auto.ini")).readString("play", "alltags", ""), "1");
    emit form.PopupMenu1->aboutToShow();
    EXPECT_TRUE(item->isChecked());

    // The next start reads it back before the list is named.
    playlist.setNamesFromAllTags(false);
    player.loadPlaySettings();
    form.FormCreate({});
    EXPECT_EQ(shownNames(), fromAllTags);

    item->trigger();
    EXPECT_EQ(shownNames(), asEver);
    EXPECT_EQ(IniFile(dir.filePath("auto.ini")).readString("play", "alltags", ""), "0");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(PlaylistWindowTest, TenThousandEntriesShowAtOnce)
{
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many << QString::number(i);
    open(many);
    EXPECT_EQ(list()->model()->rowCount(), 10000);
    EXPECT_TRUE(list()->uniformItemSizes());
    EXPECT_EQ(list()->visualRect(list()->model()->index(1, 0)).top(), PlaylistView::entryHeight);
    form.menuItem("Select All")->trigger();
    EXPECT_EQ(selected().size(), 10000);
}

// The companion waits for connectCompanion, which the start calls once the main window is shown.
TEST_F(PlaylistWindowTest, CreationLoadsThePlaylistAndLeavesTheCompanionToItsOwnStep)
{
    files.PlaylistFiles::SaveDefaultPlaylist(tracks({"a", "b"}));
    manager.serviceOpens = false;
    form.FormCreate({});
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b"}));
    EXPECT_FALSE(manager.log.contains("openManager"));
    form.connectCompanion();
    EXPECT_TRUE(manager.log.contains("openService"));
    EXPECT_FALSE(form.isVisible());
}

// The hidden daily panel takes [auto] at the window's creation; its choice,
// its target label and its OK work though no command shows it.
TEST_F(PlaylistWindowTest, DailyPanelReadsItsSectionAtCreationAndOkWritesItAndRestarts)
{
    QFile ini(dir.filePath("auto.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[auto]\r\ntime=06:45:00\r\nw2=1\r\nalong=1\r\nvol1=121\r\nmode=3\r\n");
    ini.close();
    form.FormCreate({});
    EXPECT_EQ(form.control("Panelhide"), nullptr);   // made at its first use
    QFrame* panel = &form.dailyPanel();
    EXPECT_EQ(form.control("Panelhide"), panel);
    EXPECT_FALSE(panel->isVisibleTo(&form));
    const auto child = [panel](const char* name) { return panel->findChild<QWidget*>(name); };
    EXPECT_EQ(static_cast<QTimeEdit*>(child("DateTimePicker1"))->time(), QTime(6, 45, 0));
    EXPECT_TRUE(static_cast<QCheckBox*>(child("w2"))->isChecked());
    EXPECT_TRUE(static_cast<QRadioButton*>(child("rb2"))->isChecked());
    EXPECT_FALSE(child("cb3")->isEnabled());
    EXPECT_EQ(static_cast<QComboBox*>(child("sdbox"))->currentIndex(), 3);
    EXPECT_EQ(static_cast<QLabel*>(child("Label6"))->text(), "60%");

    static_cast<QRadioButton*>(child("rb1"))->click();
    EXPECT_TRUE(child("cb3")->isEnabled());
    static_cast<QSpinBox*>(child("et1"))->setValue(45);
    form.showWindow();
    manager.log.clear();
    static_cast<QPushButton*>(child("SpeedButton1"))->click();
    EXPECT_EQ(IniFile(dir.filePath("auto.ini")).readString("auto", "short", ""), "45");
    EXPECT_EQ(IniFile(dir.filePath("auto.ini")).readString("auto", "along", ""), "0");
    EXPECT_TRUE(manager.log.contains("start"));
    EXPECT_FALSE(form.isVisible());
}

}
