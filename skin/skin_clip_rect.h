#pragma once

#include "skin_persistent.h"

#include <QRect>

// The part of a picture that holds a control's frames.
class TSkinClipRect : public TSkinPersistent {
public:
    int Left() const { return left; }
    int Top() const { return top; }
    int Width() const { return width; }
    int Height() const { return height; }
    void setLeft(int value);
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);

    // Left, top, width and height at once; one notification, and none when
    // nothing changes.
    void setRect(const QRect& rect);
    QRect Rect() const { return QRect(left, top, width, height); }

    void Assign(const TSkinPersistent* source) override;

private:
    void setAll(int l, int t, int w, int h);

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
