// Long use without growth: 300 cycles of open, play, seek and next with the
// real libmpv on its null output, and 300 openings and closings of each
// window and dialog, each after a warm-up, with the resident memory growing
// by less than 2 MB. In the sanitized build LeakSanitizer checks the same
// runs at exit (tests/sanitizer/lsan.supp names what is not ours), and the
// figures are printed only: the sanitizer keeps freed memory on purpose.

#include "platform/mpv_test_clips.h"
#include "playlist_window/playlist_page_fixture.h"

#include "built_in_skin.h"
#include "companion_service.h"
#include "daily_auto_play.h"
#include "error_loop.h"
#include "ini_file.h"
#include "mpv_media_device.h"
#include "mpv_output_volume.h"
#include "player_fade_in.h"
#include "skin_engine.h"
#include "t_form5.h"
#include "t_form6.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "task_file.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

// AddressSanitizer holds freed memory back on purpose, so the resident figure
// says nothing there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVALA_UNDER_ASAN 1
#endif
#endif
#ifdef CORVALA_UNDER_ASAN
constexpr bool residentMemoryTells = false;
#else
constexpr bool residentMemoryTells = true;
#endif

namespace {

constexpr int cycles = 300;
constexpr int warmUpCycles = 30;
constexpr long growthLimit = 2 * 1024 * 1024;

// Resident bytes, once freed memory has gone back to the system.
long residentBytes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    long total = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld %ld", &total, &resident) != 2)
        resident = -1;
    if (statm)
        std::fclose(statm);
    return resident * sysconf(_SC_PAGESIZE);
}

// Runs the cycle for the warm-up, then 300 more times, and reports what the
// resident memory grew by over those.
void expectNoGrowth(const char* what, const std::function<void()>& cycle)
{
    for (int i = 0; i < warmUpCycles; ++i)
        cycle();
    const long before = residentBytes();
    for (int i = 0; i < cycles; ++i)
        cycle();
    const long after = residentBytes();
    const long growth = after - before;
    std::cout << what << ": " << cycles << " cycles after " << warmUpCycles << " to warm up, resident "
              << before / 1024 << " KiB -> " << after / 1024 << " KiB, growth " << growth / 1024 << " KiB" << std::endl;
    ASSERT_GT(before, 0);
    if (residentMemoryTells) {
        EXPECT_LT(growth, growthLimit) << what;
    }
}

// The windows' parts over fakes; the player's own parts come from the playlist page's fixture.
class NoGrowth : public PlaylistPageFixture {
protected:
    FakeShell shell;
    FakeServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    FakeMessageBox messages;
    ErrorLoop errors{messages};

    // One malloc arena for every thread: with one per thread (mpv starts
    // several per clip) the figure swings by 10 MB with whichever arena a
    // thread last used, and growth would not show through that.
    void SetUp() override { mallopt(M_ARENA_MAX, 1); }

    // Short clips in the playlist, WAV and, where lame is there, MP3.
    void addClips()
    {
        for (int i = 0; i < 3; ++i) {
            const QString wav = dir.filePath(QStringLiteral("clip%1.wav").arg(i));
            ASSERT_TRUE(writeToneWav(wav, 1000 + 500 * i));
            QString clip = wav;
            if (lameAvailable() && i == 2) {
                clip = dir.filePath(QStringLiteral("clip%1.mp3").arg(i));
                ASSERT_TRUE(encodeMp3(wav, clip));
            }
            playlist.appendPath(clip);
            playlist.appendName(QStringLiteral("%1. clip").arg(i + 1));
        }
    }
};

TEST_F(NoGrowth, PlayingWithTheRealEngine)
{
    addClips();
    MpvMediaDevice engine(MpvMediaDevice::Options{{"ao", "null"}});
    MpvOutputVolume engineVolume(engine);
    Player realPlayer({engine, engineVolume, playlist, pool, files, dialogs}, poll, dir.filePath("auto.ini"));
    int bar = 0;
    expectNoGrowth("open, play, seek, next with libmpv", [&] {
        realPlayer.play();
        realPlayer.seekPress();
        realPlayer.seekRelease(bar = (bar + 37) % 100);
        realPlayer.pollTick();
        realPlayer.next();
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(NoGrowth, CreatePlaylistDialog)
{
    class NoField : public PlaylistFieldTarget {
        void setPlaylistPath(const QString&) override {}
    } field;
    expectNoGrowth("Create Playlist dialog opened and closed", [&] {
        auto form = std::make_unique<TForm6>(Form6Parts{dialogs, files, field, errors});
        form->show();
        QCoreApplication::processEvents();
        form->close();
    });
}

TEST_F(NoGrowth, TaskEditorDialog)
{
    TaskFile tasks(dir.path());
    FlagTimerSwitch ramp;
    PlayerFadeIn fadeIn(player);
    DailyAutoPlay daily(IniFile(dir.filePath("auto.ini")), fadeIn, ramp, companion);
    expectNoGrowth("task editor opened and closed", [&] {
        auto form = std::make_unique<TForm5>(Form5Parts{tasks, daily, dialogs, files, errors, dir.path()}, -1);
        form->show();
        QCoreApplication::processEvents();
        form->close();
    });
}

TEST_F(NoGrowth, PlaylistWindow)
{
    TSkinEngine skin;
    loadBuiltInSkin(skin);
    files.SaveDefaultPlaylist({dir.filePath("a.mp3"), dir.filePath("b.mp3")});
    expectNoGrowth("playlist window opened and closed", [&] {
        PlayerFadeIn fadeIn(player);
        DailyAutoPlay daily(IniFile(dir.filePath("auto.ini")), fadeIn, companion);
        auto form = std::make_unique<TForm_list>(PlaylistWindowParts{
            {playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(), daily});
        form->FormCreate({});
        form->showPlaylistPanel();
        QCoreApplication::processEvents();
        form->close();
    });
}

TEST_F(NoGrowth, MainWindow)
{
    TSkinEngine skin;
    loadBuiltInSkin(skin);
    expectNoGrowth("main window opened and closed", [&] {
        PlayerLaunch launch(player);
        auto form = std::make_unique<TForm_main>(
            MainWindowParts{player, launch, skin, shell, companion, errors, dir.filePath("help.html")});
        form->FormCreate({});
        form->show();
        QCoreApplication::processEvents();
        form->close();
    });
}

}
