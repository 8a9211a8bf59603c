#include "built_in_skin.h"

#include "app_error.h"
#include "skin_engine.h"

#include <QBuffer>
#include <QResource>

namespace {
constexpr const char* resourcePath = ":/skin/corvala.skin";
}

QByteArray builtInSkinData()
{
    // The resource is stored uncompressed, so its bytes are used where they lie.
    const QResource resource(QString::fromLatin1(resourcePath));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        throw AppError(QStringLiteral("The built-in skin is missing."));
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
}

void loadBuiltInSkin(TSkinEngine& engine)
{
    QByteArray data = builtInSkinData();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    engine.Graphics().ReadData(buffer);
}
