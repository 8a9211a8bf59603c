#include "snooze_return.h"

#include <gtest/gtest.h>

namespace {

const QString launch = "30*-1*30*120*5*/m/wake.m3u";

struct SnoozeReturnCase {
    const char* name;
    bool copyStarts;
    bool copyAnswers;
    QStringList playedHere;
};

std::ostream& operator<<(std::ostream& out, const SnoozeReturnCase& c) { return out << c.name; }

class SnoozeReturnTest : public testing::TestWithParam<SnoozeReturnCase> {};

// The snoozed task is heard once: in the copy that took it, or here.
TEST_P(SnoozeReturnTest, TheTaskPlaysOnceWhereverItGoes)
{
    const SnoozeReturnCase& c = GetParam();
    QStringList played;
    QStringList copies;
    SnoozeReturn back([&](const QString& line, const QString& title) { played << line + " " + title; },
                      [&](const QString& line, const QString& title) {
                          copies << line + " " + title;
                          return c.copyStarts;
                      });
    back.relaunch(launch, "Weekend");
    EXPECT_EQ(copies, QStringList{launch + " Weekend"});
    EXPECT_EQ(back.CopyTimer.isActive(), c.copyStarts);
    if (c.copyAnswers)
        back.settled();
    if (back.CopyTimer.isActive()) {
        EXPECT_EQ(back.CopyTimer.interval(), 10000);
        back.CopyTimerTimer();
    }
    EXPECT_EQ(played, c.playedHere);
    EXPECT_FALSE(back.CopyTimer.isActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, SnoozeReturnTest, testing::Values(
    SnoozeReturnCase{"NoDisplayToTry", false, false, {launch + " Weekend"}},
    SnoozeReturnCase{"TheCopyTakesIt", true, true, {}},
    SnoozeReturnCase{"TheCopyIsNeverHeardOf", true, false, {launch + " Weekend"}}),
    [](const auto& info) { return std::string(info.param.name); });

}
