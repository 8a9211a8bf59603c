#include "cover_cache.h"

#include "text_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString extensionFor(const QString& mimeType)
{
    if (mimeType == QLatin1String("image/png"))
        return QStringLiteral(".png");
    if (mimeType == QLatin1String("image/gif"))
        return QStringLiteral(".gif");
    if (mimeType == QLatin1String("image/webp"))
        return QStringLiteral(".webp");
    return QStringLiteral(".jpg");
}

}

QString coverCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/corvala/covers");
}

QString cachedCoverUrl(const QString& directory, const QByteArray& bytes, const QString& mimeType)
{
    if (bytes.isEmpty())
        return {};
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString path = directory + QLatin1Char('/') + name + extensionFor(mimeType);
    if (!QFileInfo(path).isFile()) {
        if (!QDir().mkpath(directory) || TextFile::writeBytes(path, bytes))
            return {};
    }
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}
