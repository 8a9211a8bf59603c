#include "built_in_skin.h"

#include "app_error.h"
#include "skin_engine.h"

#include <QBuffer>
#include <QFile>

namespace {
constexpr const char* resourcePath = ":/skin/corvala.skin";
}

QByteArray builtInSkinData()
{
    QFile file(QString::fromLatin1(resourcePath));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("The built-in skin is missing."));
    return file.readAll();
}

void loadBuiltInSkin(TSkinEngine& engine)
{
    QByteArray data = builtInSkinData();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    engine.Graphics().ReadData(buffer);
}
