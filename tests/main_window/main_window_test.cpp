#include "clock_text.h"
#include "main_layout.h"
#include "skin_slider.h"
#include "main_window_fakes.h"
#include "player_fixture.h"
#include "t_form_main.h"
#include "t_tray_icon.h"
#include "title_line.h"
#include "volume_packing.h"
#include "window_visibility.h"

#include "companion_service.h"
#include "error_loop.h"
#include "launch_command_line.h"

#include "skin/skin_test_support.h"

#include <QAction>
#include <QMimeData>
#include <QUrl>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace {

class CountingFiles : public PlaylistFiles {
public:
    using PlaylistFiles::PlaylistFiles;
    mutable int saves = 0;
    void SaveDefaultPlaylist(const QStringList& paths) const override
    {
        ++saves;
        PlaylistFiles::SaveDefaultPlaylist(paths);
    }
};

class MainWindowTest : public testing::Test, protected MainWindowOverFakes<CountingFiles> {
protected:
    void SetUp() override { form.FormCreate({}); }

    QRect geometryOf(const char* name) { return form.control(QString::fromLatin1(name))->geometry(); }
    int screenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }
};

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesInBothModes)
{
    EXPECT_EQ(form.size(), MainLayout::normalFace);
    EXPECT_EQ(form.pos(), MainLayout::startPosition);
    EXPECT_EQ(form.windowTitle(), "CORVALA");
    for (bool mini : {false, true}) {
        SCOPED_TRACE(mini ? "mini" : "normal");
        for (const ControlPlace& place : MainLayout::controls())
            EXPECT_EQ(geometryOf(place.name), QRect(mini ? place.mini : place.normal, place.size)) << place.name;
        const auto& panel = MainLayout::titlePanel;
        EXPECT_EQ(geometryOf("messages_window"),
                  QRect(mini ? panel.mini : panel.normal, QSize(mini ? panel.miniWidth : panel.normalWidth, 14)));
        EXPECT_EQ(form.size(), mini ? MainLayout::miniFace : MainLayout::normalFace);
        form.N26Click();
    }
    EXPECT_FALSE(form.control("Btn_list")->isVisibleTo(&form));
    EXPECT_FALSE(form.control("aboutinfo")->isVisibleTo(&form));
    EXPECT_TRUE(form.control("Botton_exit")->isVisibleTo(&form));

    // A few places as the design gives them, apart from the table above.
    form.N26Click();
    EXPECT_EQ(geometryOf("Botton_exit").topLeft(), QPoint(322, 8));
    EXPECT_EQ(geometryOf("SkinButton22").topLeft(), QPoint(480, 12));
    EXPECT_EQ(geometryOf("messages_window"), QRect(143, 6, 66, 14));
    form.N26Click();
    EXPECT_EQ(geometryOf("Botton_exit").topLeft(), QPoint(322, 12));
    EXPECT_EQ(geometryOf("filebar"), QRect(219, 49, 113, 8));
    EXPECT_EQ(geometryOf("messages_window"), QRect(142, 32, 190, 14));
}

TEST_F(MainWindowTest, ClicksOnTheFaceReachTheirCommands)
{
    playlist.appendPath("/m/a.mp3");
    playlist.appendName("1. a");
    form.player().play();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto click = [&](const char* name) {
        QWidget* control = form.control(QString::fromLatin1(name));
        skintest::click(control, control->rect().center());
    };
    struct Row {
        const char* control;
        std::function<bool()> done;
    };
    const Row rows[] = {
        {"other", [&] { return form.modes().mini(); }},
        {"other", [&] { return !form.modes().mini(); }},
        {"SkinButton22", [&] { return shell.opened == QStringList({dir.filePath("help.html")}); }},
        {"Openfile_M", [&] { return pages.shown.endsWith("window"); }},
        {"aclose", [&] { return pages.shown.endsWith("autoplay"); }},
        {"checkvol", [&] { return form.player().muted() && form.menu().mute->isChecked() && output.value == 0; }},
        {"Botton_exit", [&] { return !device.isOpen(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        click(row.control);
        EXPECT_TRUE(row.done());
    }

    // A double click on the face switches the mode; files dropped on it join the playlist.
    QWidget* face = form.control("skinform");
    QTest::mouseDClick(face, Qt::LeftButton, {}, QPoint(60, 22));
    EXPECT_TRUE(form.modes().mini());
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile("/d/b.mp3"), QUrl("https://example.org/c.mp3"), QUrl::fromLocalFile("/d/c.wav")});
    QDragEnterEvent enter(QPoint(60, 22), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(60, 22), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    EXPECT_EQ(playlist.paths(), QStringList({"/m/a.mp3", "/d/b.mp3", "/d/c.wav"}));
    EXPECT_EQ(playlist.names().last(), "3. c");
}

TEST_F(MainWindowTest, MenuHasItsOrderCaptionsAndShortcuts)
{
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool visible;
    };
    const Item top[] = {
        {"Restore1", "Restore", "", false}, {"GotoOurHomepage1", "Go to Our Homepage", "", false},
        {"N24", "", "", true}, {"N2", "Open Files", "Ctrl+O", true}, {"N3", "", "", true},
        {"N4", "Control(&C)", "", true}, {"N18", "MP3 List", "Ctrl+L", true},
        {"Autoplay1", "Auto Play (P)", "", true}, {"N27", "Tools(&T)", "", false}, {"N19", "", "", true},
        {"N20", "Stay On Top", "Ctrl+F", true}, {"N21", "", "", true}, {"N26", "Switch Mode", "W", true},
        {"Help1", "Help", "F1", true}, {"N25", "About...", "Ctrl+A", true}, {"N22", "Minimize(&N)", "", false},
        {"Sendfreeback1", "Send Feedback", "", false}, {"N34", "", "", true}, {"N23", "Exit", "Alt+F4", true},
    };
    const Item control[] = {
        {"N14", "", "", true}, {"N15", "Play", "Ctrl+P", true}, {"N16", "Stop", "Ctrl+S", true},
        {"N17", "", "", true}, {"N5", "Previous Clip", "V", true}, {"N6", "Next Clip", "B", true},
        {"N7", "", "", true}, {"N8", "Continuous", "Ctrl+R", true}, {"N9", "Shuffle", "Ctrl+T", true},
        {"N10", "", "", true}, {"N11", "Volume Up(&+)", "", true}, {"N12", "Volume Down(&-)", "", true},
        {"N13", "Mute", "Shift+F9", true},
    };
    auto check = [](QMenu* menu, std::span<const Item> items) {
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), qsizetype(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].name);
            EXPECT_EQ(actions[i]->objectName(), items[i].name);
            EXPECT_EQ(actions[i]->text(), items[i].caption);
            EXPECT_EQ(actions[i]->shortcut(), QKeySequence(items[i].shortcut));
            EXPECT_EQ(actions[i]->isVisible(), items[i].visible);
        }
    };
    check(form.menu().PopupMenu1, top);
    check(form.menu().control, control);
    EXPECT_EQ(form.menu().PopupMenu1->defaultAction(), form.menu().restore);
    EXPECT_TRUE(form.menu().toolsOption1->isChecked());
    EXPECT_TRUE(form.menu().builtInSkin->isChecked());
    form.menu().toolsOption2->trigger();
    EXPECT_FALSE(form.menu().toolsOption1->isChecked());
}

TEST_F(MainWindowTest, LeadingSeparatorsAreDrawn)
{
    const std::pair<QMenu*, const char*> menus[] = {{form.menu().PopupMenu1, "N24"}, {form.menu().control, "N14"}};
    for (const auto& [menu, name] : menus) {
        SCOPED_TRACE(name);
        const QList<QAction*> actions = menu->actions();
        QAction* separator = *std::find_if(actions.begin(), actions.end(),
                                           [name](QAction* a) { return a->objectName() == QLatin1String(name); });
        menu->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QRect line = menu->actionGeometry(separator);
        ASSERT_GT(line.height(), 0);
        const QImage drawn = menu->grab().toImage();
        bool marked = false;
        for (int y = line.top(); y <= line.bottom(); ++y)
            marked = marked || drawn.pixel(line.center().x(), y) != drawn.pixel(line.center().x(), line.top());
        EXPECT_TRUE(marked) << "the separator's place is blank";
        menu->hide();
    }
}

TEST_F(MainWindowTest, MiniModeGoesOnTopAndStayOnTopCanLeaveIt)
{
    form.show();
    const WId id = form.winId();
    form.N26Click();
    EXPECT_EQ(form.pos(), QPoint(screenWidth() - 490, 0));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // The platform window takes the flag as it is: not made anew, still shown.
    EXPECT_EQ(form.winId(), id);
    EXPECT_TRUE(form.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.menu().stayOnTop->isChecked());

    form.N20Click();
    EXPECT_TRUE(form.modes().mini());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.menu().stayOnTop->isChecked());

    form.N20Click();
    form.N26Click();   // back to normal: same place, still on top
    EXPECT_FALSE(form.modes().mini());
    EXPECT_EQ(form.pos(), QPoint(screenWidth() - 490, 0));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.winId(), id);
}

TEST_F(MainWindowTest, KeysSwitchTheModeAndStepThroughThePlaylist)
{
    for (int i = 0; i < 3; ++i) {
        playlist.appendPath(QStringLiteral("/m/%1.mp3").arg(i));
        playlist.appendName(QStringLiteral("%1. %2").arg(i + 1).arg(i));
    }
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_B);
    EXPECT_EQ(device.openPath, "/m/1.mp3");
    QTest::keyClick(&form, Qt::Key_V);
    EXPECT_EQ(device.openPath, "/m/0.mp3");
    QTest::keyClick(&form, Qt::Key_W);
    EXPECT_TRUE(form.modes().mini());
    EXPECT_EQ(form.size(), MainLayout::miniFace);
}

TEST_F(MainWindowTest, DroppedFilesJoinEveryListAndTheDefaultPlaylistEachTime)
{
    form.player().setShuffle(true);
    form.DragFileProc({"/d/a.mp3", "/d/b.mp3", "/d/c"});
    EXPECT_EQ(playlist.paths(), QStringList({"/d/a.mp3", "/d/b.mp3", "/d/c"}));
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b", "3."}));
    EXPECT_EQ(pool.entries(), playlist.paths());
    EXPECT_EQ(files.saves, 3);
    EXPECT_TRUE(device.log.isEmpty());
    EXPECT_TRUE(pages.shown.isEmpty());
}

TEST_F(MainWindowTest, TitleScrollsLeftAndEntersAgainFromTheRight)
{
    auto* title = static_cast<TitleLine*>(form.control("messages_window"));
    ASSERT_GT(title->wordWidth(), 0);
    const int left = title->wordLeft();
    form.Timer1Timer();
    EXPECT_EQ(title->wordLeft(), left - 1);
    title->setWordLeft(1 - title->wordWidth());
    form.Timer1Timer();
    EXPECT_EQ(title->wordLeft(), -title->wordWidth());   // the last column still shows
    form.Timer1Timer();
    EXPECT_EQ(title->wordLeft(), 190);   // gone: in again from the normal panel's width
}

TEST_F(MainWindowTest, PressesOnTheTitleLineNeitherDragNorSwitchTheMode)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget* title = form.control("messages_window");
    const QPoint start = form.pos();
    QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(20, 7));
    EXPECT_FALSE(form.modes().mini());
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(20, 7));
    for (int step = 1; step <= 5; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(20 + 10 * step, 7 + 5 * step),
                         title->mapToGlobal(QPointF(20 + 10 * step, 7 + 5 * step)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(title, &move);
    }
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(70, 32));
    EXPECT_EQ(form.pos(), start);
}

TEST_F(MainWindowTest, TitleScrollsOnlyWhileTheWindowCanBeSeen)
{
    EXPECT_FALSE(form.Timer1.isActive());   // not shown yet
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Timer1.isActive(); }, 2000));
    auto* title = static_cast<TitleLine*>(form.control("messages_window"));
    form.Timer1Timer();
    const int left = title->wordLeft();

    form.visibility().setCovered(true);   // as the X server tells of a window lying over it
    EXPECT_FALSE(form.Timer1.isActive());
    form.visibility().setCovered(false);
    EXPECT_TRUE(form.Timer1.isActive());
    EXPECT_EQ(title->wordLeft(), left);   // on from where it stood

    form.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Timer1.isActive(); }, 2000));
}

TEST_F(MainWindowTest, TitleReachesWindowTitleAndTrayRecord)
{
    form.player().showTitle("3. ABBA - Waterloo");
    EXPECT_EQ(static_cast<TitleLine*>(form.control("messages_window"))->text(), "3. ABBA - Waterloo");
    EXPECT_EQ(form.windowTitle(), "3. ABBA - Waterloo");
    EXPECT_STREQ(form.TrayIcon1->record().tip.data(), "3. ABBA - Waterloo");
}

TEST_F(MainWindowTest, LaunchArmsTheStartAndNoLaunchArmsNothing)
{
    EXPECT_FALSE(form.Timer3.isActive());
    form.FormCreate(parseLaunchCommandLine("30*0*60*150*5*"));
    EXPECT_FALSE(form.Timer3.isActive());   // armed once the playlist is loaded
    form.armLaunch();
    EXPECT_TRUE(form.Timer3.isActive());
    form.Timer3Timer();
    EXPECT_EQ(autoClose.armed, QStringList({"60 30 0"}));
    EXPECT_EQ(form.player().volume(), 0);
    EXPECT_TRUE(form.Timer4.isActive());

    PlayerLaunch otherLaunch(player);
    TForm_main other({player, otherLaunch, skin, shell, companion, errors, dir.filePath("help.html")});
    other.FormCreate(std::nullopt);
    other.armLaunch();
    EXPECT_FALSE(other.Timer3.isActive());
}

TEST_F(MainWindowTest, VolumeSliderHoldsTheClockAndSeekBarSeeksAndPlays)
{
    playlist.appendPath("/m/a.mp3");
    playlist.appendName("1. a");
    form.player().play();
    device.currentLength = 245000;
    device.currentPosition = 75000;
    form.show_ztTimer();
    ASSERT_EQ(form.player().clock(), "01:15");

    auto* vol = static_cast<TSkinSlider*>(form.control("vol"));
    ASSERT_EQ(vol->Position(), 200);
    const QPoint quarter(vol->width() / 4, vol->height() / 2);
    QTest::mousePress(vol, Qt::LeftButton, {}, quarter);
    const int volume = vol->Position();
    EXPECT_LT(volume, 100);
    EXPECT_EQ(form.player().volume(), volume);
    EXPECT_EQ(output.value, packVolume(volume));
    EXPECT_EQ(form.player().clock(), QString::number(volume / 2));
    device.currentPosition = 80000;
    form.show_ztTimer();   // the poll leaves a held clock alone
    EXPECT_EQ(form.player().clock(), QString::number(volume / 2));
    EXPECT_EQ(form.player().seekBar(), 326);
    QTest::mouseRelease(vol, Qt::LeftButton, {}, quarter);
    EXPECT_EQ(form.player().clock(), "01:15");

    auto* filebar = static_cast<TSkinSlider*>(form.control("filebar"));
    const QPoint middle(filebar->width() / 2, filebar->height() / 2);
    QTest::mousePress(filebar, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(player.show_zt.isActive());
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    device.log.clear();
    QTest::mouseRelease(filebar, Qt::LeftButton, {}, middle);
    const int bar = filebar->Position();
    const qint64 target = qint64(245000.0 * (bar / 1000.0));
    EXPECT_EQ(device.log, QStringList({"seek " + QString::number(target), "play"}));
    EXPECT_EQ(form.player().clock(), clockText(target));
    EXPECT_TRUE(player.show_zt.isActive());
}

TEST_F(MainWindowTest, CommandErrorsAreReportedWithoutUnwindingThroughQt)
{
    playlist.appendPath("/m/a.mp3");
    playlist.appendName("1. a");
    playlist.appendPath("/m/b.mp3");
    playlist.appendName("2. b");
    device.unopenable = {"/m/a.mp3", "/m/b.mp3"};

    EXPECT_NO_THROW(form.menu().play->trigger());   // Play
    auto* filebar = form.control("filebar");
    EXPECT_NO_THROW(QTest::mousePress(filebar, Qt::LeftButton, {}, QPoint(5, 2)));
    EXPECT_TRUE(messages.shown.isEmpty());   // shown by the event loop, after the handler
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList({"Cannot open /m/a.mp3", "No MCI device open"}));

    // A timer tick: the end of a clip whose successor cannot be opened.
    messages.shown.clear();
    device.unopenable = {"/m/b.mp3"};
    form.player().play();
    device.finish();
    player.show_zt.setInterval(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, 2000));
    EXPECT_EQ(messages.shown, QStringList({"Cannot open /m/b.mp3"}));
}

TEST_F(MainWindowTest, RestartTimerTicksOnceAndRestartsTheService)
{
    companion.connect();
    manager.log.clear();
    form.requestRestart();
    EXPECT_TRUE(form.Timer2.isActive());
    EXPECT_EQ(form.Timer2.interval(), 1000);
    form.Timer2Timer();
    EXPECT_FALSE(form.Timer2.isActive());
    EXPECT_EQ(manager.log.mid(0, 2), QStringList({"stop", "query"}));
    EXPECT_TRUE(manager.log.contains("start"));
}

TEST(TrayIcon, RecordFollowsTheHint)
{
    QWidget window;
    QMenu menu;
    TTrayIcon tray(&window, QIcon(), &menu);
    const NotifyIconRecord& record = tray.record();
    // The record is packed: its fields are read by value, never bound by reference.
    EXPECT_EQ(std::uint32_t(record.size), 488u);
    EXPECT_EQ(std::uint32_t(record.flags), 7u);
    EXPECT_EQ(std::uint32_t(record.callbackMessage), 0x800u);
    EXPECT_STREQ(record.tip.data(), "CORVALA");
    EXPECT_FALSE(tray.IconVisible());
    TTrayIcon other(&window, QIcon(), &menu);
    EXPECT_NE(std::uint32_t(other.record().id), std::uint32_t(record.id));
    // The window the record names is the main window's, once it has one.
    window.show();
    tray.setHint("shown");
    EXPECT_EQ(std::uint32_t(record.window), std::uint32_t(window.internalWinId()));

    // The tip keeps 127 bytes of UTF-8 and its zero, cut between two characters.
    const std::pair<QString, QString> cuts[] = {
        {QString(200, 'x'), QString(127, 'x')},
        {QString(126, 'x') + "\u00e9\u00e9", QString(126, 'x')},
        {QString(125, 'x') + "\u00e9\u00e9", QString(125, 'x') + "\u00e9"},
    };
    for (const auto& [hint, tip] : cuts) {
        tray.setHint(hint);
        EXPECT_EQ(tray.Hint(), hint);
        EXPECT_EQ(QString::fromUtf8(record.tip.data()), tip);
        EXPECT_EQ(record.tip[127], 0);
    }

    auto allZero = [&] { return std::all_of(tray.record().tip.begin(), tray.record().tip.end(), [](char c) { return c == 0; }); };
    tray.setShowHint(false);
    EXPECT_TRUE(allZero());
    tray.setShowHint(true);
    tray.setHint("");
    EXPECT_TRUE(allZero());
}

TEST(TrayIcon, ShowMainFormRestoresAMinimisedWindow)
{
    QWidget window;
    QMenu menu;
    TTrayIcon tray(&window, QIcon(), &menu);
    window.showMinimized();
    tray.ShowMainForm();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
}

}
