#include "main_layout.h"

#include <cstring>
#include <stdexcept>

namespace MainLayout {

namespace {

constexpr ControlPlace table[] = {
    {"Button_Pev", {20, 18}, {4, 34}, {3, 7}},
    {"Button_play", {19, 20}, {25, 32}, {24, 5}},
    {"Button_puase", {19, 20}, {45, 32}, {44, 5}},
    {"Button_stop", {19, 20}, {65, 33}, {64, 5}},
    {"Button_next", {20, 18}, {85, 35}, {84, 7}},
    {"checkvol", {15, 16}, {105, 38}, {105, 10}},
    {"vol", {59, 8}, {145, 49}, {146, 21}},
    {"filebar", {113, 8}, {219, 49}, {220, 21}},
    {"view_zt", {8, 13}, {144, 13}, {212, 7}},
    {"show_time", {46, 17}, {156, 11}, {224, 5}},
    {"Botton_CH", {10, 9}, {206, 11}, {270, 10}},
    {"Botton_Rad", {11, 8}, {216, 11}, {281, 10}},
    {"aclose", {10, 10}, {230, 12}, {294, 9}},
    {"Btn_list", {12, 11}, {276, 12}, {400, 8}},
    {"aboutinfo", {12, 11}, {263, 12}, {400, 8}},
    {"Openfile_M", {12, 11}, {280, 12}, {400, 8}},
    {"SkinButton22", {7, 11}, {305, 12}, {480, 12}},
    {"other", {9, 9}, {294, 12}, {312, 8}},
    {"Botton_min", {9, 9}, {312, 12}, {349, 8}},
    {"Botton_exit", {9, 9}, {322, 12}, {322, 8}},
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
