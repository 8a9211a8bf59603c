#include "main_layout.h"

#include <cstring>
#include <stdexcept>

namespace MainLayout {

namespace {

using K = ControlKind;

constexpr ControlPlace table[] = {
    {"Button_Pev", K::Button, "prv.bmp", {100, 18}, buttonMask, "Previous Clip", true, {20, 18}, {4, 34}, {3, 7}},
    {"Button_play", K::Button, "play.bmp", {95, 20}, buttonMask, "Play", true, {19, 20}, {25, 32}, {24, 5}},
    {"Button_puase", K::Button, "pause.bmp", {95, 20}, buttonMask, "Puase", true, {19, 20}, {45, 32}, {44, 5}},
    {"Button_stop", K::Button, "stop.bmp", {95, 20}, buttonMask, "Stop", true, {19, 20}, {65, 33}, {64, 5}},
    {"Button_next", K::Button, "next.bmp", {100, 18}, buttonMask, "Next Clip", true, {20, 18}, {85, 35}, {84, 7}},
    {"checkvol", K::CheckBox, "LB.bmp", {90, 16}, buttonMask, "Mute", true, {15, 16}, {105, 38}, {105, 10}},
    {"vol", K::Slider, "vol.bmp", {20, 6}, noMask, "", true, {59, 8}, {145, 49}, {146, 21}},
    {"filebar", K::Slider, "vol.bmp", {20, 6}, noMask, "", true, {113, 8}, {219, 49}, {220, 21}},
    {"view_zt", K::Text, "stat.bmp", {21, 13}, noMask, "", true, {8, 13}, {144, 13}, {212, 7}},
    {"show_time", K::Text, "dig1.bmp", {84, 13}, noMask, "", true, {46, 17}, {156, 11}, {224, 5}},
    {"Botton_CH", K::CheckBox, "newCH.bmp", {60, 9}, noMask, "Continuous", true, {10, 9}, {206, 11}, {270, 10}},
    {"Botton_Rad", K::CheckBox, "newRad.bmp", {66, 8}, noMask, "Shuffle", true, {11, 8}, {216, 11}, {281, 10}},
    {"aclose", K::CheckBox, "autoclose.bmp", {60, 10}, noMask, "Auto Play", true, {10, 10}, {230, 12}, {294, 9}},
    {"Btn_list", K::Button, "listBtn.bmp", {60, 11}, noMask, "MP3 List", false, {12, 11}, {276, 12}, {400, 8}},
    {"aboutinfo", K::Button, "newinfo.bmp", {60, 11}, noMask, "??????", false, {12, 11}, {263, 12}, {400, 8}},
    {"Openfile_M", K::Button, "newinfo.bmp", {60, 11}, noMask, "More Info", true, {12, 11}, {280, 12}, {400, 8}},
    {"SkinButton22", K::Button, "tip.bmp", {35, 11}, noMask, "Help", true, {7, 11}, {305, 12}, {480, 12}},
    {"other", K::Button, "other.bmp", {45, 9}, noMask, "Switch Mode", true, {9, 9}, {294, 12}, {312, 8}},
    {"Botton_min", K::Button, "Min.bmp", {45, 9}, noMask, "Minimize", true, {9, 9}, {312, 12}, {349, 8}},
    {"Botton_exit", K::Button, "close.bmp", {45, 9}, noMask, "Close", true, {9, 9}, {322, 12}, {322, 8}},
};

}

std::span<const ControlPlace> controls()
{
    return table;
}

const ControlPlace& place(const char* name)
{
    for (const ControlPlace& control : table)
        if (std::strcmp(control.name, name) == 0)
            return control;
    throw std::out_of_range(name);
}

}
