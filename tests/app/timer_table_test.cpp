#include "playlist_files.h"
#include "program_windows.h"
#include "shuffle_pool.h"
#include "t_form3.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every window timer as the program starts, against the design's table: its
// interval, whether it runs once the windows are up, and that none is a
// single-shot timer (a one-tick timer switches itself off in its handler).
// A launch that checks its stop every 60 s instead of 30 plays a 45-minute
// task for 92 minutes, and no other test would see it.
class TimerTableTest : public testing::Test, protected ProgramWindows {};

struct TimerRow {
    const char* window;
    const char* name;
    std::function<QTimer&()> timer;
    int intervalMs;
    bool atStart;
};

TEST_F(TimerTableTest, EveryTimerHasTheDesignsIntervalAndStartState)
{
    startPlayer(form, list, {}, errors, dir.filePath("auto.ini"));
    // The title scrolls once the window can be seen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form.Timer1.isActive(); }, 5000));
    TForm3 shutdown(autoClose.shutdown, errors, "Reboot", 30);
    shutdown.show();

    const TimerRow table[] = {
        {"main", "show_zt", [this]() -> QTimer& { return player.show_zt; }, 1000, false},
        {"main", "Timer1", [this]() -> QTimer& { return form.Timer1; }, 50, true},
        {"main", "Timer3", [this]() -> QTimer& { return form.Timer3; }, 500, false},
        {"main", "Timer4", [this]() -> QTimer& { return form.Timer4; }, 10000, false},
        {"main", "Timer5", [this]() -> QTimer& { return form.Timer5; }, 30000, false},
        {"main", "Timer2", [this]() -> QTimer& { return form.Timer2; }, 1000, false},
        {"main", "Timer7", [this]() -> QTimer& { return form.Timer7; }, 5000, true},
        {"playlist", "Timer1", [this]() -> QTimer& { return list.autoClosePage()->Timer1; }, 1000, false},
        {"playlist", "Timer2", [this]() -> QTimer& { return list.Timer2; }, 10000, false},
        {"shutdown dialog", "Timer1", [&shutdown]() -> QTimer& { return shutdown.Timer1; }, 1000, true},
    };
    for (const TimerRow& row : table) {
        SCOPED_TRACE(std::string(row.window) + " " + row.name);
        const QTimer& timer = row.timer();
        EXPECT_EQ(timer.interval(), row.intervalMs);
        EXPECT_EQ(timer.isActive(), row.atStart);
        EXPECT_FALSE(timer.isSingleShot());
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

}
