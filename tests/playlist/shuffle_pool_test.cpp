#include "shuffle_pool.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct PickCase {
    const char* name;
    QStringList pool;
    int draw;
    int expected;
    QStringList poolAfter;
};

class ShufflePoolPick : public testing::TestWithParam<PickCase> {};

TEST_P(ShufflePoolPick, TakesTheFirstUnplayedEntryFromTheDrawWrappingOnce)
{
    const PickCase& c = GetParam();
    int drawnWith = -1;
    ShufflePool pool([&](int count) {
        drawnWith = count;
        return c.draw;
    });
    pool.refill(c.pool);

    EXPECT_EQ(pool.pick(), c.expected);
    EXPECT_EQ(pool.entries(), c.poolAfter);
    if (!c.pool.isEmpty()) {
        EXPECT_EQ(drawnWith, c.pool.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShufflePoolPick,
    testing::Values(
        PickCase{"DrawnEntryUnplayed", {"a", "b", "c", "d"}, 2, 2, {"a", "b", "", "d"}},
        PickCase{"DrawnEntryPlayedTakesTheNext", {"a", "b", "", "d"}, 2, 3, {"a", "b", "", ""}},
        PickCase{"WrapsToTheTop", {"a", "b", "", ""}, 2, 0, {"", "b", "", ""}},
        PickCase{"WrapsPastPlayedTopEntries", {"", "", "c", ""}, 3, 2, {"", "", "", ""}},
        PickCase{"LastIndexDrawn", {"a", "b", "c"}, 2, 2, {"a", "b", ""}},
        PickCase{"AllPlayedGivesTheCount", {"", "", ""}, 1, 3, {"", "", ""}},
        PickCase{"EmptyPoolGivesZero", {}, 0, 0, {}}),
    [](const testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST(ShufflePool, ClockDrawPlaysEveryEntryOnceThenReportsAllPlayed)
{
    ShufflePool pool;
    QStringList paths;
    for (int i = 0; i < 50; ++i)
        paths.append(QString("/m/%1.mp3").arg(i));
    pool.refill(paths);

    std::set<int> picked;
    for (int i = 0; i < paths.size(); ++i) {
        const int k = pool.pick();
        ASSERT_GE(k, 0);
        ASSERT_LT(k, paths.size());
        EXPECT_TRUE(picked.insert(k).second) << "picked twice: " << k;
    }
    EXPECT_EQ(pool.pick(), paths.size());

    pool.refill(paths);
    EXPECT_LT(pool.pick(), paths.size());
}

}
