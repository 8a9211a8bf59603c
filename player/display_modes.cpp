#include "display_modes.h"

#include "main_layout.h"

DisplayModes::Switch DisplayModes::switchMode(int screenWidth)
{
    miniMode = !miniMode;
    if (!miniMode)
        return {false, std::nullopt};
    onTop = true;
    return {true, QPoint(screenWidth - MainLayout::miniRightMargin, 0)};
}

int TitleScroll::next(int left, int labelWidth, int panelWidth)
{
    left -= 1;
    return left < -labelWidth ? panelWidth : left;
}
