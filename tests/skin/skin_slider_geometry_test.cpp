#include "button_state.h"
#include "check_box_state.h"
#include "image_text_cells.h"
#include "slider_geometry.h"

#include <gtest/gtest.h>

TEST(SkinRounding, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {{24.5, 24}, {25.5, 26}, {97.96, 98}, {102.04, 102}, {51.5, 52},
                                            {0.5, 0},   {-0.5, 0},  {-1.5, -2},  {2.49, 2},     {-2.51, -3}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

namespace {

// The main window's sliders: thumb strip 20 x 6.
const SliderGeometry vol{{59, 8}, {20, 6}, sdHorz};
const SliderGeometry filebar{{113, 8}, {20, 6}, sdHorz};

} // namespace

TEST(SkinSliderGeometry, WorkedValuesOfTheVolumeAndSeekBars)
{
    EXPECT_EQ(vol.trackLength(), 49);
    EXPECT_EQ(vol.crossOffset(), 1);
    const struct {
        const SliderGeometry& g;
        int maxValue, position, pixel;
    } toPixel[] = {{vol, 200, 100, 24}, {vol, 200, 200, 49}, {vol, 200, 0, 0}, {filebar, 1000, 500, 52},
                   {filebar, 1000, 1000, 103}};
    for (const auto& c : toPixel)
        EXPECT_EQ(c.g.positionToPixel(c.position, 0, c.maxValue), c.pixel) << c.position;

    EXPECT_EQ(vol.pixelToPosition(24, 0, 200), 98);
    EXPECT_EQ(vol.pixelToPosition(25, 0, 200), 102); // a press at x = 30 puts the thumb at 25
    EXPECT_EQ(vol.pixelToPosition(49, 0, 200), 200);
    EXPECT_EQ(vol.thumbRect(100, 0, 200), QRect(24, 1, 10, 6));
}

TEST(SkinSliderGeometry, ClampsToTheTrackAndOffsetsByMinValue)
{
    EXPECT_EQ(vol.clampPixel(-7), 0);
    EXPECT_EQ(vol.clampPixel(60), 49);
    EXPECT_EQ(vol.pixelToPosition(-3, 0, 200), 0); // negative values are held at 0 before the offset
    EXPECT_EQ(vol.pixelToPosition(49, -50, 50), 50);
    EXPECT_EQ(vol.pixelToPosition(0, -50, 50), -50);
    EXPECT_EQ(vol.positionToPixel(0, -50, 50), 24);
}

TEST(SkinSliderGeometry, VerticalPutsTheMinimumAtTheBottom)
{
    const SliderGeometry upright{{8, 59}, {12, 10}, sdVert};
    EXPECT_EQ(upright.trackLength(), 49);
    EXPECT_EQ(upright.positionToPixel(0, 0, 200), 49);
    EXPECT_EQ(upright.positionToPixel(200, 0, 200), 0);
    EXPECT_EQ(upright.pixelToPosition(49, 0, 200), 0);
    EXPECT_EQ(upright.pixelToPosition(0, 0, 200), 200);
    EXPECT_EQ(upright.crossOffset(), 1);
    EXPECT_EQ(upright.thumbRect(0, 0, 200), QRect(1, 49, 6, 10));
}

TEST(SkinSliderGeometry, NoTrackMapsToTheMinimum)
{
    const SliderGeometry full{{10, 8}, {20, 6}, sdHorz};
    EXPECT_EQ(full.trackLength(), 0);
    EXPECT_EQ(full.pixelToPosition(5, 3, 9), 3);
}

TEST(SkinButtonState, FrameIndexesByStyleAndState)
{
    const struct {
        TSkinButtonStyle style;
        bool enabled, pressed, hot, down;
        int frame;
    } cases[] = {
        {bsButton, true, false, false, false, 0}, {bsButton, true, true, true, false, 1},
        {bsButton, true, false, true, false, 4},  {bsButton, true, false, false, true, 0},
        {bsButton, false, false, true, false, 2}, {bsButton, false, false, false, true, 3},
        {bsSwitch, true, false, true, true, 1},   {bsSwitch, true, false, true, false, 4},
        {bsSwitch, false, true, false, true, 3},
    };
    for (const auto& c : cases) {
        ButtonState s;
        s.style = c.style, s.pressed = c.pressed, s.hot = c.hot, s.down = c.down;
        EXPECT_EQ(s.frameIndex(c.enabled), c.frame) << c.style << c.enabled << c.pressed << c.hot << c.down;
    }
}

TEST(SkinButtonState, ClickNeedsHotAndPressedAndASwitchUndoesAFailedPress)
{
    ButtonState button;
    button.press();
    EXPECT_FALSE(button.release().click); // never hot: no click
    EXPECT_TRUE(button.down);             // a bsButton press leaves Down inverted

    ButtonState hot;
    hot.move(true);
    hot.press();
    EXPECT_FALSE(hot.move(false)); // moves change nothing while pressed
    EXPECT_TRUE(hot.release().click);

    ButtonState toggle;
    toggle.style = bsSwitch;
    toggle.move(true);
    toggle.press();
    toggle.leave();
    EXPECT_FALSE(toggle.release().click);
    EXPECT_FALSE(toggle.down);
}

TEST(SkinCheckBoxState, TogglesAndFrames)
{
    EXPECT_EQ(toggledCheckBoxState(vcUnchecked, false), vcChecked);
    EXPECT_EQ(toggledCheckBoxState(vcUnchecked, true), vcGrayed);
    EXPECT_EQ(toggledCheckBoxState(vcGrayed, true), vcChecked);
    EXPECT_EQ(toggledCheckBoxState(vcChecked, true), vcUnchecked);
    EXPECT_EQ(checkBoxFrameIndex(vcGrayed, true), 2);
    EXPECT_EQ(checkBoxFrameIndex(vcUnchecked, false), 3);
    EXPECT_EQ(checkBoxFrameIndex(vcChecked, false), 4);
}

TEST(SkinImageTextCells, ClockCellsAndBlanks)
{
    const QString digits = "1234567890:-";
    auto cells = [&](const QString& text) {
        QVector<std::pair<int, int>> out;
        for (const ImageTextCell& c : layoutImageText(text, digits, 84, 2))
            out.append({c.cell, c.x});
        return out;
    };
    EXPECT_EQ(imageTextCellWidth(84, digits), 7);
    EXPECT_EQ(cells("00:00"), (QVector<std::pair<int, int>>{{9, 0}, {9, 9}, {10, 18}, {9, 27}, {9, 36}}));
    EXPECT_EQ(cells("12:3-"), (QVector<std::pair<int, int>>{{0, 0}, {1, 9}, {10, 18}, {2, 27}, {11, 36}}));
    EXPECT_EQ(cells("1 2"), (QVector<std::pair<int, int>>{{0, 0}, {-1, 9}, {1, 18}}));
    EXPECT_EQ(imageTextCellWidth(84, ""), 84);
    EXPECT_EQ(layoutImageText("a", "", 84, 2).front().cell, -1);
    // The advance is at least one pixel.
    EXPECT_EQ(layoutImageText("11", "1", 1, -5).back().x, 1);
}
