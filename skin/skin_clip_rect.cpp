#include "skin_clip_rect.h"

void TSkinClipRect::setAll(int l, int t, int w, int h)
{
    if (l == left && t == top && w == width && h == height)
        return;
    left = l;
    top = t;
    width = w;
    height = h;
    Changed();
}

void TSkinClipRect::setLeft(int value)
{
    setAll(value, top, width, height);
}

void TSkinClipRect::setTop(int value)
{
    setAll(left, value, width, height);
}

void TSkinClipRect::setWidth(int value)
{
    setAll(left, top, value, height);
}

void TSkinClipRect::setHeight(int value)
{
    setAll(left, top, width, value);
}

void TSkinClipRect::setRect(const QRect& rect)
{
    setAll(rect.left(), rect.top(), rect.width(), rect.height());
}

void TSkinClipRect::Assign(const TSkinPersistent* source)
{
    const auto* other = dynamic_cast<const TSkinClipRect*>(source);
    if (!other)
        return;
    TSkinUpdateBracket bracket(*this);
    setLeft(other->left);
    setTop(other->top);
    setWidth(other->width);
    setHeight(other->height);
}
