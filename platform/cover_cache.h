#pragma once

#include <QByteArray>
#include <QString>

// Where embedded covers are kept for the desktop to show:
// $XDG_CACHE_HOME/corvala/covers (by default ~/.cache/corvala/covers).
QString coverCacheDirectory();

// The file URL of the picture `bytes` kept in `directory` under the hash of
// its bytes, so that a cover is written once however many files carry it; the
// file is written whole or not at all. Empty when it cannot be written.
QString cachedCoverUrl(const QString& directory, const QByteArray& bytes, const QString& mimeType);
