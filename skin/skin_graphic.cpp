#include "skin_graphic.h"

TSkinGraphic::TSkinGraphic(const TSkinGraphicName& name, const QImage& bitmap)
    : name(name), bitmap(bitmap)
{
}

void TSkinGraphic::setName(const TSkinGraphicName& value)
{
    name = value;
    Changed();
}

void TSkinGraphic::setBitmap(const QImage& value)
{
    bitmap = value;
    Changed();
}

void TSkinGraphic::Assign(const TSkinPersistent* source)
{
    const auto* other = dynamic_cast<const TSkinGraphic*>(source);
    if (!other)
        return;
    TSkinUpdateBracket bracket(*this);
    setName(other->name);
    setBitmap(other->bitmap);
}
