#include "screen_place.h"

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char* what;
    QRect window;
    QRect available;
    QPoint expected;
};

class KeptInside : public testing::TestWithParam<PlaceCase> {};

TEST_P(KeptInside, MovesOnlyAsFarAsTheAreaAsks)
{
    EXPECT_EQ(keptInside(GetParam().window, GetParam().available), GetParam().expected) << GetParam().what;
}

// 1024 x 768 at a scale of 2 is 512 x 384; a panel may take the top 24 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptInside,
    testing::Values(PlaceCase{"fits", {346, 168, 317, 300}, {0, 0, 1024, 768}, {346, 168}},
                    PlaceCase{"past the right and bottom", {346, 168, 317, 300}, {0, 0, 512, 384}, {195, 84}},
                    PlaceCase{"above a panel at the top", {534, 0, 340, 30}, {0, 24, 1024, 744}, {534, 24}},
                    PlaceCase{"left of a second screen's area", {-20, 10, 100, 50}, {0, 0, 800, 600}, {0, 10}},
                    PlaceCase{"larger than the area", {100, 100, 768, 932}, {0, 0, 1024, 768}, {100, 0}},
                    PlaceCase{"larger both ways", {100, 100, 2000, 932}, {0, 24, 1024, 744}, {0, 24}},
                    PlaceCase{"no area known", {346, 168, 317, 300}, {}, {346, 168}}));

}
