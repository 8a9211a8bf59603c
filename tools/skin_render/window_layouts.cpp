#include "window_layouts.h"

namespace {

const TColor round = skinColor(240, 240, 240);

ControlLayout button(const QString& name, const QString& graphic, QRect bounds, TColor mask = clNone)
{
    ControlLayout c{name, ControlKind::Button, graphic, bounds};
    c.mask = mask;
    return c;
}

ControlLayout box(const QString& name, const QString& graphic, QRect bounds, TColor mask = clNone)
{
    ControlLayout c{name, ControlKind::CheckBox, graphic, bounds};
    c.mask = mask;
    return c;
}

ControlLayout slider(const QString& name, QRect bounds, int maxValue)
{
    ControlLayout c{name, ControlKind::Slider, "vol.bmp", bounds};
    c.maxValue = maxValue;
    return c;
}

ControlLayout text(const QString& name, const QString& graphic, QRect bounds, const QString& layout,
                   const QString& value)
{
    ControlLayout c{name, ControlKind::Text, graphic, bounds};
    c.layout = layout;
    c.text = value;
    return c;
}

ControlLayout hidden(ControlLayout c)
{
    c.hidden = true;
    return c;
}

// The main window's controls at the places of one display mode.
QList<ControlLayout> mainControls(bool mini)
{
    auto at = [mini](QPoint normal, QPoint small, QSize size) { return QRect(mini ? small : normal, size); };
    return {
        button("Button_Pev", "prv.bmp", at({4, 34}, {3, 7}, {20, 18}), round),
        button("Button_play", "play.bmp", at({25, 32}, {24, 5}, {19, 20}), round),
        button("Button_puase", "pause.bmp", at({45, 32}, {44, 5}, {19, 20}), round),
        button("Button_stop", "stop.bmp", at({65, 33}, {64, 5}, {19, 20}), round),
        button("Button_next", "next.bmp", at({85, 35}, {84, 7}, {20, 18}), round),
        box("checkvol", "LB.bmp", at({105, 38}, {105, 10}, {15, 16}), round),
        slider("vol", at({145, 49}, {146, 21}, {59, 8}), 200),
        slider("filebar", at({219, 49}, {220, 21}, {113, 8}), 1000),
        text("view_zt", "stat.bmp", at({144, 13}, {212, 7}, {8, 13}), "123", "3"),
        text("show_time", "dig1.bmp", at({156, 11}, {224, 5}, {46, 17}), "1234567890:-", "00:00"),
        box("Botton_CH", "newCH.bmp", at({206, 11}, {270, 10}, {10, 9})),
        box("Botton_Rad", "newRad.bmp", at({216, 11}, {281, 10}, {11, 8})),
        box("aclose", "autoclose.bmp", at({230, 12}, {294, 9}, {10, 10})),
        hidden(button("Btn_list", "listBtn.bmp", at({276, 12}, {400, 8}, {12, 11}))),
        hidden(button("aboutinfo", "newinfo.bmp", at({263, 12}, {400, 8}, {12, 11}))),
        button("Openfile_M", "newinfo.bmp", at({280, 12}, {400, 8}, {12, 11})),
        button("SkinButton22", "tip.bmp", at({305, 12}, {480, 12}, {7, 11})),
        button("other", "other.bmp", at({294, 12}, {312, 8}, {9, 9})),
        button("Botton_min", "Min.bmp", at({312, 12}, {349, 8}, {9, 9})),
        button("Botton_exit", "close.bmp", at({322, 12}, {322, 8}, {9, 9})),
    };
}

QList<ControlLayout> playlistControls()
{
    ControlLayout list = box("list", "bt1.bmp", {11, 32, 56, 26});
    list.checked = true;
    return {
        button("Button_exit", "close.bmp", {288, 10, 9, 9}),
        button("Botton_Min", "Min.bmp", {277, 10, 9, 9}),
        list,
        box("about", "bt2.bmp", {67, 32, 56, 26}),
        box("ab", "bt4.bmp", {123, 32, 56, 26}),
        hidden(box("aclose", "bt3.bmp", {171, 256, 56, 26})),
    };
}

} // namespace

QList<WindowLayout> windowLayouts()
{
    return {
        {"main", "maincopy.bmp", mainControls(false), QRect(142, 32, 190, 14), "No MP3 Playing..."},
        {"mini", "maincopyMin.bmp", mainControls(true), QRect(143, 6, 66, 14), "No MP3 Playing..."},
        {"list", "main_list.bmp", playlistControls(), QRect(), QString()},
    };
}
