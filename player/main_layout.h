#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <span>

// Where the main window's controls stand in its two display modes.
struct ControlPlace {
    const char* name;
    QSize size;
    QPoint normal;
    QPoint mini;
};

namespace MainLayout {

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
