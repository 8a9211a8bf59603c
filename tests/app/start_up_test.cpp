#include "built_in_skin.h"
#include "companion_service.h"
#include "daily_auto_play.h"
#include "error_loop.h"
#include "player_fade_in.h"
#include "fakes.h"
#include "player_over_fakes.h"
#include "test_files.h"
#include "ini_file.h"
#include "playlist_files.h"
#include "playlist_view.h"
#include "shuffle_pool.h"
#include "skin_engine.h"
#include "start_up.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "t_tray_icon.h"
#include "window_fakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

class SaveRefusingFiles : public PlaylistFiles {
public:
    using PlaylistFiles::PlaylistFiles;
    bool refuse = false;
    void SaveDefaultPlaylist(const QStringList& paths) const override
    {
        if (refuse)
            throw AppError("Cannot create file \"default.m3u\". Disk full");
        PlaylistFiles::SaveDefaultPlaylist(paths);
    }
};

// Sees what the start had done when a message box came up.
class WatchingMessageBox : public MessageBox {
public:
    std::function<QString()> state;
    QStringList shown;
    void show(const QString& text) override { shown << text + " | " + state(); }
};

class StartUpTest : public testing::Test, protected PlayerOverFakes<SaveRefusingFiles> {
protected:
    FakeShell shell;
    WatchingServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    WatchingMessageBox messages;
    ErrorLoop errors{messages};
    Player player{playerParts(), dir.filePath("auto.ini")};
    TSkinEngine skin;
    bool skinLoaded = (loadBuiltInSkin(skin), true);
    PlayerLaunch launch{player};
    TForm_main form{{player, launch, skin, shell, companion, errors, dir.filePath("help.html")}};
    PlayerFadeIn fadeIn{player};
    DailyAutoPlay daily{IniFile(dir.filePath("auto.ini")), fadeIn, companion};
    TForm_list list{{{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(), daily}};
    bool connected = (connectWindows(form, player, launch, list, list, errors), true);

    void SetUp() override
    {
        messages.state = [this] {
            return QStringLiteral("armed %1, entries %2").arg(form.Timer3.isActive()).arg(playlist.count());
        };
        writeFile(dir.filePath("old.wav"), "x");
        writeFile(dir.filePath("new.wav"), "x");
        writeFile(files.defaultPlaylistPath(), dir.filePath("old.wav").toUtf8() + "\r\n");
    }

    void start(const QString& argument)
    {
        startPlayer(form, list, {argument}, errors, dir.filePath("auto.ini"));
        QCoreApplication::processEvents();   // the message boxes come up
    }
};

TEST_F(StartUpTest, LaunchPlaylistIsImportedAndRebuiltBeforeTheLaunchIsArmed)
{
    const QString launchList = dir.filePath("task.m3u");
    writeFile(launchList, "new.wav\r\n/nowhere/gone.wav\r\n");
    start("0*-1*0*100*0*" + launchList);
    EXPECT_EQ(playlist.paths(), QStringList({dir.filePath("new.wav")}));
    EXPECT_EQ(files.readDefaultPlaylist(), playlist.paths());
    EXPECT_TRUE(form.Timer3.isActive());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return manager.log.contains("openService"); }, 5000));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Installing or starting the companion and decoding the program icon wait for
// the main window's first frame; the launch is armed by then.
TEST_F(StartUpTest, PlaylistWindowLoadsTheListAndTheCompanionConnectsOnceTheWindowIsShown)
{
    manager.state = [this] {
        return QStringList{QString::number(playlist.count()), form.Timer3.isActive() ? "armed" : "not armed",
                           form.isVisible() ? "shown" : "hidden", list.isVisible() ? "list shown" : "list hidden",
                           form.windowIcon().isNull() ? "no icon" : "icon"}
            .join(", ");
    };
    startPlayer(form, list, {"0*-1*0*100*0*"}, errors, dir.filePath("auto.ini"));
    EXPECT_TRUE(manager.seen.isEmpty()) << "connected before the window was on the screen";
    EXPECT_TRUE(form.windowIcon().isNull()) << "icon decoded before the window was on the screen";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !manager.seen.isEmpty(); }, 5000));
    EXPECT_EQ(manager.seen, QStringList({"1, armed, shown, list hidden, icon"}));
    EXPECT_TRUE(form.Timer3.isActive());
    EXPECT_EQ(playlist.names(), QStringList({"1. old"}));
    // The window manager gets every size, and the tray's record names the same icon.
    EXPECT_EQ(form.windowIcon().availableSizes().size(), 8);
    const std::uint32_t trayIcon = form.TrayIcon1->record().icon;   // a copy: the record is packed
    EXPECT_EQ(trayIcon, std::uint32_t(form.windowIcon().cacheKey()));
}

// The playlist window's face waits for the main window's first frame, with the
// list loaded and the commands reaching it meanwhile; shown earlier, it is made then.
TEST_F(StartUpTest, PlaylistWindowFaceIsMadeAfterTheFirstFrameWithTheListAsItIs)
{
    TForm_list late{{{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(), daily,
                     nullptr, nullptr, true}};
    startPlayer(form, late, {}, errors, dir.filePath("auto.ini"));
    EXPECT_FALSE(late.faceBuilt());
    EXPECT_EQ(late.control("listbox_show"), nullptr);
    player.openWith({dir.filePath("new.wav")});
    ASSERT_TRUE(QTest::qWaitFor([&late] { return late.faceBuilt(); }, 5000));
    EXPECT_EQ(late.listbox_show->model()->rowCount(), 2);
    EXPECT_EQ(late.listbox_show->currentIndex().row(), playlist.displayIndex());
    EXPECT_EQ(late.size(), list.size());
    EXPECT_EQ(late.pos(), list.pos());
    late.clrbtnClick();
    EXPECT_EQ(late.listbox_show->model()->rowCount(), 0);

    TForm_list shownFirst{{{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(),
                           daily, nullptr, nullptr, true}};
    shownFirst.show();
    EXPECT_TRUE(shownFirst.faceBuilt());
    EXPECT_TRUE(shownFirst.isVisible());
}

TEST_F(StartUpTest, LaunchPlaylistWithoutAnExistingFileKeepsTheUsersList)
{
    const QString launchList = dir.filePath("task.m3u");
    writeFile(launchList, "/nowhere/gone.wav\r\n");
    for (const QString& list : {launchList, dir.filePath("missing.m3u")}) {
        start("0*-1*0*100*0*" + list);
        EXPECT_EQ(playlist.paths(), QStringList({dir.filePath("old.wav")}));
        EXPECT_EQ(files.readDefaultPlaylist(), playlist.paths());
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

TEST_F(StartUpTest, MessagesComeUpOnlyOnceTheLaunchIsArmedOverTheLoadedList)
{
    files.refuse = true;
    const QString launchList = dir.filePath("task.m3u");
    writeFile(launchList, "new.wav\r\n");
    start("0*-1*0*100*0*" + launchList);
    EXPECT_EQ(messages.shown,
              QStringList({"Cannot create file \"default.m3u\". Disk full | armed 1, entries 1"}));

    // A launch command line that does not convert is reported; nothing is armed.
    Player otherPlayer(playerParts(), dir.filePath("auto.ini"));
    PlayerLaunch otherLaunch(otherPlayer);
    TForm_main other({otherPlayer, otherLaunch, skin, shell, companion, errors, dir.filePath("help.html")});
    messages.shown.clear();
    messages.state = [&] { return QStringLiteral("armed %1").arg(other.Timer3.isActive()); };
    PlayerFadeIn otherFadeIn(otherPlayer);
    DailyAutoPlay otherDaily(IniFile(dir.filePath("auto.ini")), otherFadeIn, companion);
    TForm_list otherList({{playlist, pool, files, dialogs, otherPlayer}, skin, shell, companion, errors, dir.path(),
                          otherDaily});
    connectWindows(other, otherPlayer, otherLaunch, otherList, otherList, errors);
    startPlayer(other, otherList, {"45*-1*30*100*x.m3u"}, errors, dir.filePath("auto.ini"));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList({"'' is not a valid integer value | armed 0"}));
}

TEST_F(StartUpTest, LaunchHandedToTheRunningPlayerStopsItsPlayingAndRunsAsAtStart)
{
    start("5*-1*0*100*2*");
    form.Timer3Timer();
    ASSERT_EQ(device.currentMode, MediaMode::Playing);
    ASSERT_TRUE(form.Timer4.isActive() && form.Timer5.isActive());

    const QString launchList = dir.filePath("task.m3u");
    writeFile(launchList, "new.wav\r\n");
    relaunchPlayer(form, list, "0*-1*0*150*0*" + launchList, errors);
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(form.Timer4.isActive() || form.Timer5.isActive());
    EXPECT_EQ(playlist.paths(), QStringList({dir.filePath("new.wav")}));
    EXPECT_EQ(files.readDefaultPlaylist(), playlist.paths());
    EXPECT_TRUE(form.Timer3.isActive());
    form.Timer3Timer();
    EXPECT_EQ(form.player().volume(), 150);
    EXPECT_EQ(device.openPath, dir.filePath("new.wav"));
    EXPECT_EQ(device.currentMode, MediaMode::Playing);
}

TEST_F(StartUpTest, LaunchThatDoesNotConvertLeavesTheRunningPlayerAsItWas)
{
    start("5*-1*0*100*0*");
    form.Timer3Timer();
    relaunchPlayer(form, list, "5*-1*0*100*", errors);
    QCoreApplication::processEvents();
    EXPECT_EQ(device.currentMode, MediaMode::Playing);
    EXPECT_FALSE(form.Timer3.isActive());
    EXPECT_TRUE(form.Timer5.isActive());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith("'' is not a valid integer value"));
}

TEST_F(StartUpTest, FilesNamedAtStartJoinTheListAndTheFirstPlays)
{
    startPlayer(form, list, {dir.filePath("new.wav"), dir.filePath("old.wav"), "neither"}, errors,
                dir.filePath("auto.ini"));
    QCoreApplication::processEvents();
    const QStringList joined{dir.filePath("old.wav"), dir.filePath("new.wav"), dir.filePath("old.wav")};
    EXPECT_EQ(playlist.paths(), joined);
    EXPECT_EQ(files.readDefaultPlaylist(), joined);
    EXPECT_EQ(device.openPath, dir.filePath("new.wav"));
    EXPECT_EQ(device.currentMode, MediaMode::Playing);
    EXPECT_EQ(form.windowTitle(), "2. new");
    EXPECT_FALSE(form.launch().parameters().has_value());
    EXPECT_FALSE(form.Timer3.isActive());
    // The argument that names no file, and looks like no launch, is a file that cannot be opened.
    EXPECT_EQ(messages.shown,
              QStringList({"Cannot open file \"neither\": No such file or directory | armed 0, entries 3"}));
}

TEST_F(StartUpTest, AMissingFileAloneIsReportedAndThePlayerStartsAsUsual)
{
    startPlayer(form, list, {dir.filePath("gone.mp3")}, errors, dir.filePath("auto.ini"));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList({QStringLiteral("Cannot open file \"%1\": No such file or directory | armed 0, entries 1")
                                               .arg(dir.filePath("gone.mp3"))}));
    EXPECT_EQ(playlist.paths(), QStringList({dir.filePath("old.wav")}));
    EXPECT_FALSE(form.launch().parameters().has_value());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(StartUpTest, FilesHandedToTheRunningPlayerJoinItsListAndTheFirstPlays)
{
    start("5*-1*0*100*0*");
    form.Timer3Timer();
    ASSERT_EQ(device.openPath, dir.filePath("old.wav"));
    openInPlayer(form.player(), {dir.filePath("new.wav")}, errors);
    EXPECT_EQ(playlist.paths(), QStringList({dir.filePath("old.wav"), dir.filePath("new.wav")}));
    EXPECT_EQ(device.openPath, dir.filePath("new.wav"));
    EXPECT_TRUE(form.Timer5.isActive());   // the launch's stop still holds

    // Nothing that names a file: each argument is reported, nothing changes.
    openInPlayer(form.player(), {"gone.wav", "7*x*"}, errors);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList({"'x' is not a valid integer value | armed 0, entries 2",
                                           "Cannot open file \"gone.wav\": No such file or directory | armed 0, entries 2"}));
    EXPECT_EQ(playlist.count(), 2);
    EXPECT_EQ(device.openPath, dir.filePath("new.wav"));
}

TEST(RunReporting, AnErrorBeforeTheEventLoopIsShownAndEndsTheProgramCleanly)
{
    FakeMessageBox messages;
    EXPECT_EQ(runReporting(messages, [] { return 0; }), 0);
    EXPECT_EQ(runReporting(messages, []() -> int { throw AppError("The built-in skin is missing."); }), EXIT_FAILURE);
    EXPECT_EQ(messages.shown, QStringList({"The built-in skin is missing."}));
}

}

TEST_F(StartUpTest, MainWindowAndPlayerRequestsReachThePlaylistWindow)
{
    startPlayer(form, list, {}, errors, dir.filePath("auto.ini"));
    const std::tuple<const char*, std::function<void()>, TForm_list::Page> requests[] = {
        {"Autoplay", [this] { form.Autoplay1Click(); }, TForm_list::Page::Tasks},
        {"MP3 List", [this] { form.N18Click(); }, TForm_list::Page::Playlist},
        {"Autoclose", [this] { form.Autoclose1Click(); }, TForm_list::Page::AutoClose},
        {"About", [this] { form.N25Click(); }, TForm_list::Page::About},
        {"Open file(s)", [this] {
             dialogs.chosenFiles = {dir.filePath("new.wav")};
             form.N2Click();
         }, TForm_list::Page::Playlist},
    };
    for (const auto& [what, request, page] : requests) {
        SCOPED_TRACE(what);
        list.hide();
        request();
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(list.page(), page);
    }
    // Open file list: the window as it was left.
    list.hide();
    form.Openfile_MClick();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.page(), TForm_list::Page::Playlist);
    EXPECT_TRUE(messages.shown.isEmpty());
}

namespace {

// Every setting the start reads comes from one read of auto.ini.
TEST_F(StartUpTest, TheStartReadsTheSettingsFileOnce)
{
    writeFile(dir.filePath("auto.ini"), "[play]\r\nloop=1\r\nrando=1\r\nvolume=3276850\r\n"
                                        "[auto2]\r\nsd=1\r\nmode=2\r\n[daily]\r\nenabled=0\r\n");
    const quint64 before = IniFile::loads();
    start("0*-1*0*100*0*");
    EXPECT_EQ(IniFile::loads() - before, 1u);
    EXPECT_TRUE(player.continuous());
    EXPECT_TRUE(player.shuffle());
    EXPECT_TRUE(messages.shown.isEmpty());
}

}
