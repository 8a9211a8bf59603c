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

const QImage& TSkinGraphic::Bitmap() const
{
    if (pending) {
        bitmap = decodeBmp(*pending);
        pending.reset();
    }
    return bitmap;
}

void TSkinGraphic::setBitmap(const QImage& value)
{
    bitmap = value;
    pending.reset();
    Changed();
}

void TSkinGraphic::setBitmap(BmpFile file)
{
    bitmap = QImage();
    pending = std::move(file);
    Changed();
}

void TSkinGraphic::Assign(const TSkinPersistent* source)
{
    const auto* other = dynamic_cast<const TSkinGraphic*>(source);
    if (!other)
        return;
    TSkinUpdateBracket bracket(*this);
    setName(other->name);
    bitmap = other->bitmap;
    pending = other->pending;
    Changed();
}
