#include "companion_service.h"
#include "error_loop.h"
#include "fakes.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "start_up.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "window_fakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

class StartUpTest : public testing::Test {
protected:
    QTemporaryDir dir;
    FakeMediaDevice device;
    FakeOutputVolume output;
    Playlist playlist;
    ShufflePool pool;
    SaveRefusingFiles files{dir.path()};
    FakeFileDialogs dialogs;
    RecordingPages pages;
    RecordingAutoClose autoClose;
    FakeShell shell;
    WatchingServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    WatchingMessageBox messages;
    ErrorLoop errors{messages};
    TForm_main form{{{device, output, playlist, pool, files, dialogs, pages}, shell, companion, autoClose, errors,
                     dir.path(), dir.filePath("help.html")}};
    TForm_list list{{{playlist, pool, files, dialogs, form.player()}, form.SkinEngine1, shell, companion, errors, dir.path()}};

    void SetUp() override
    {
        messages.state = [this] {
            return QStringLiteral("armed %1, entries %2").arg(form.Timer3.isActive()).arg(playlist.count());
        };
        writeFile(dir.filePath("old.wav"), "x");
        writeFile(dir.filePath("new.wav"), "x");
        writeFile(files.defaultPlaylistPath(), dir.filePath("old.wav").toUtf8() + "\r\n");
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void start(const QString& argument)
    {
        startPlayer(form, list, {argument}, errors);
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
    EXPECT_TRUE(manager.log.contains("openService"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StartUpTest, PlaylistWindowLoadsTheListThenConnectsTheCompanionBeforeTheLaunchIsArmed)
{
    manager.state = [this] {
        return QStringList{QString::number(playlist.count()), form.Timer3.isActive() ? "armed" : "not armed",
                           list.isVisible() ? "list shown" : "list hidden"}
            .join(", ");
    };
    start("0*-1*0*100*0*");
    EXPECT_EQ(manager.seen, QStringList({"1, not armed, list hidden"}));
    EXPECT_TRUE(form.Timer3.isActive());
    EXPECT_EQ(playlist.names(), QStringList({"1. old"}));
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
    TForm_main other({{device, output, playlist, pool, files, dialogs, pages}, shell, companion, autoClose, errors,
                      dir.path(), dir.filePath("help.html")});
    messages.shown.clear();
    messages.state = [&] { return QStringLiteral("armed %1").arg(other.Timer3.isActive()); };
    TForm_list otherList({{playlist, pool, files, dialogs, other.player()}, other.SkinEngine1, shell, companion,
                          errors, dir.path()});
    startPlayer(other, otherList, {"45*-1*30*100*x.m3u"}, errors);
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
    startPlayer(form, list, {dir.filePath("new.wav"), dir.filePath("old.wav"), "neither"}, errors);
    QCoreApplication::processEvents();
    const QStringList joined{dir.filePath("old.wav"), dir.filePath("new.wav"), dir.filePath("old.wav")};
    EXPECT_EQ(playlist.paths(), joined);
    EXPECT_EQ(files.readDefaultPlaylist(), joined);
    EXPECT_EQ(device.openPath, dir.filePath("new.wav"));
    EXPECT_EQ(device.currentMode, MediaMode::Playing);
    EXPECT_EQ(form.windowTitle(), "2. new");
    EXPECT_FALSE(form.launch().parameters().has_value());
    EXPECT_FALSE(form.Timer3.isActive());
    // The argument that names no file gets the launch command line's message.
    EXPECT_EQ(messages.shown, QStringList({"'' is not a valid integer value | armed 0, entries 3"}));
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
    EXPECT_EQ(messages.shown, QStringList({"'' is not a valid integer value | armed 0, entries 2",
                                           "'x' is not a valid integer value | armed 0, entries 2"}));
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
