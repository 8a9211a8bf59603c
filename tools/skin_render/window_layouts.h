#pragma once

#include "skin_color.h"

#include <QList>
#include <QRect>
#include <QString>

// How the player's windows place their skinned controls, for pictures of
// them: the faces, the controls' strips, places and starting values.
enum class ControlKind { Button, CheckBox, Slider, Text };

struct ControlLayout {
    ControlLayout(const QString& name, ControlKind kind, const QString& graphic, QRect bounds)
        : name(name), kind(kind), graphic(graphic), bounds(bounds)
    {
    }
    QString name;
    ControlKind kind;
    QString graphic;
    QRect bounds;       // left, top, width, height
    TColor mask = clNone;
    int maxValue = 0;   // sliders
    QString layout;     // text displays
    QString text;       // text displays
    bool checked = false;
    bool hidden = false;
};

struct WindowLayout {
    QString name;
    QString face;
    QList<ControlLayout> controls;
    QRect titlePanel;   // black title line of the main window; empty: none
    QString titleText;
};

// "main", "mini" and "list".
QList<WindowLayout> windowLayouts();
