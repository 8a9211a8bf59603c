#include "program_icon.h"

#include <QImageReader>
#include <QPixmap>

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/corvala-%1.png").arg(size), "PNG");
        // Known to be PNG: sniffing the format would load every image format plugin there is.
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
