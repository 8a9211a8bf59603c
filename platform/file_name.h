#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// File names are bytes, as the kernel keeps them, and need not be UTF-8 (music
// copied from old FAT disks often has Latin-1 names). Qt turns each byte that
// is not UTF-8 into U+FFFD and so loses it; here every name is held as a
// QString in which such a byte b is kept as the lone surrogate U+DC00 + b, so
// that it turns back into the same bytes. A valid UTF-8 name reads as Qt reads it.
namespace FileName {

QString fromBytes(QByteArrayView bytes);
QByteArray toBytes(QStringView name);

// The name as the user reads it: each kept byte shown as U+FFFD.
QString shown(QStringView name);
bool hasKeptBytes(QStringView name);

// A file: URL's path with its percent-escaped bytes kept; nullopt for any
// other URL. And back, escaped so that the URL is plain ASCII.
std::optional<QString> fromUrl(const QUrl& url);
QUrl toUrl(const QString& name);

// The name made absolute against the current folder, and cleaned, without
// going through Qt's own conversion of names.
QString absolute(const QString& name);

// True when the name (its bytes) is a regular file, links followed.
bool isFile(const QString& name);

// A name that Qt gave (a file dialog, a folder listing) for a file whose bytes
// it could not show, with U+FFFD in their place: the file in that folder whose
// name Qt shows so. The name as it is when it names a file or nothing matches.
QString onDisk(const QString& name);

}
