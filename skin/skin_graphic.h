#pragma once

#include "bmp_codec.h"
#include "skin_persistent.h"

#include <QImage>
#include <QString>
#include <optional>

using TSkinGraphicName = QString;

// One named picture of the store.
class TSkinGraphic : public TSkinPersistent {
public:
    TSkinGraphic() = default;
    TSkinGraphic(const TSkinGraphicName& name, const QImage& bitmap);

    const TSkinGraphicName& Name() const { return name; }
    void setName(const TSkinGraphicName& value);

    // May be empty (0 x 0).
    const QImage& Bitmap() const;
    void setBitmap(const QImage& value);
    // A checked file whose pixels are converted when the picture is first
    // asked for, so pictures no window shows cost nothing at start.
    void setBitmap(BmpFile file);

    void Assign(const TSkinPersistent* source) override;

private:
    TSkinGraphicName name;
    mutable QImage bitmap;
    mutable std::optional<BmpFile> pending;
};
