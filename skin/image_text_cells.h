#pragma once

#include <QString>
#include <QVector>

// Where each character of a bitmap-font text is drawn from and to.
struct ImageTextCell {
    int cell = -1; // index into the glyph strip; -1: not in the layout, left blank
    int x = 0;     // left edge on the control
};

int imageTextCellWidth(int clipWidth, const QString& layout);
QVector<ImageTextCell> layoutImageText(const QString& text, const QString& layout, int clipWidth, int spacing);
