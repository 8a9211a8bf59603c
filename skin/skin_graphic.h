#pragma once

#include "skin_persistent.h"

#include <QImage>
#include <QString>

using TSkinGraphicName = QString;

// One named picture of the store.
class TSkinGraphic : public TSkinPersistent {
public:
    TSkinGraphic() = default;
    TSkinGraphic(const TSkinGraphicName& name, const QImage& bitmap);

    const TSkinGraphicName& Name() const { return name; }
    void setName(const TSkinGraphicName& value);

    // May be empty (0 x 0).
    const QImage& Bitmap() const { return bitmap; }
    void setBitmap(const QImage& value);

    void Assign(const TSkinPersistent* source) override;

private:
    TSkinGraphicName name;
    QImage bitmap;
};
