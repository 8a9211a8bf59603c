#pragma once

#include <QPoint>
#include <QSize>
#include <QtGlobal>
#include <span>

// The main window's skinned controls: their pictures and where they stand in
// the two display modes.
enum class ControlKind { Button, CheckBox, Slider, Text };

struct ControlPlace {
    const char* name;
    ControlKind kind;
    const char* graphic;
    QSize clip;          // the frame strip within the picture
    quint32 maskColor;
    const char* hint;
    bool visible;
    QSize size;
    QPoint normal;
    QPoint mini;
};

namespace MainLayout {

inline constexpr quint32 faceMask = 26112;          // red 0, green 102, blue 0
inline constexpr quint32 buttonMask = 15790320;     // red, green and blue 240
inline constexpr quint32 noMask = 0x1FFFFFFF;
inline constexpr const char* normalGraphic = "maincopy.bmp";
inline constexpr const char* miniGraphic = "maincopyMin.bmp";
inline constexpr QSize normalFace{340, 59};
inline constexpr QSize miniFace{340, 30};
inline constexpr QPoint startPosition{223, 133};
inline constexpr int miniRightMargin = 490;   // mini mode sits at screen width - 490, top 0

std::span<const ControlPlace> controls();
const ControlPlace& place(const char* name);

// The title panel `messages_window`: height 14 in both modes.
struct PanelPlace {
    QPoint normal;
    int normalWidth;
    QPoint mini;
    int miniWidth;
    int height;
};
inline constexpr PanelPlace titlePanel{{142, 32}, 190, {143, 6}, 66, 14};

}
