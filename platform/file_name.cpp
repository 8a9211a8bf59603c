#include "file_name.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr char16_t keptBase = 0xDC00;

bool inKeptRange(QChar c) { return c.unicode() >= keptBase + 0x80 && c.unicode() <= keptBase + 0xFF; }

// A kept byte, not the second half of a character beyond U+FFFF, which may
// fall in the same range.
bool isKeptAt(QStringView name, qsizetype at)
{
    return inKeptRange(name[at]) && (at == 0 || !name[at - 1].isHighSurrogate());
}

bool isContinuation(uchar byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when
// none starts there (a stray byte, an overlong form, a surrogate, past U+10FFFF).
int sequenceAt(QByteArrayView bytes, qsizetype at, char32_t& codePoint)
{
    const uchar lead = uchar(bytes[at]);
    int length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(bytes[at + i]);
        if (!isContinuation(next))
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < least || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

}

namespace FileName {

QString fromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const uchar byte = uchar(bytes[at]);
        if (byte < 0x80) {
            name.append(QChar(byte));
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const int length = sequenceAt(bytes, at, codePoint);
        if (length == 0) {
            name.append(QChar(char16_t(keptBase + byte)));
            ++at;
            continue;
        }
        name.append(QString::fromUcs4(&codePoint, 1));
        at += length;
    }
    return name;
}

QByteArray toBytes(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!isKeptAt(name, at))
            continue;
        bytes += name.mid(start, at - start).toUtf8();
        bytes += char(name[at].unicode() - keptBase);
        start = at + 1;
    }
    bytes += name.mid(start).toUtf8();
    return bytes;
}

QString shown(QStringView name)
{
    QString text = name.toString();
    for (qsizetype at = 0; at < text.size(); ++at)
        if (isKeptAt(name, at))
            text[at] = QChar::ReplacementCharacter;
    return text;
}

bool hasKeptBytes(QStringView name)
{
    for (qsizetype at = 0; at < name.size(); ++at)
        if (isKeptAt(name, at))
            return true;
    return false;
}

std::optional<QString> fromUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    // FullyEncoded keeps a byte that is not UTF-8 as its %XX, which QUrl's own toLocalFile turns into U+FFFD.
    return fromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QUrl toUrl(const QString& name)
{
    return QUrl::fromEncoded("file://" + toBytes(absolute(name)).toPercentEncoding("/"), QUrl::StrictMode);
}

QString absolute(const QString& name)
{
    return QDir::cleanPath(QDir::isAbsolutePath(name) ? name : QDir::currentPath() + QLatin1Char('/') + name);
}

bool isFile(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    struct stat status;
    return ::stat(toBytes(name).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

QString onDisk(const QString& name)
{
    if (!name.contains(QChar::ReplacementCharacter) || isFile(name))
        return name;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? onDisk(name.left(slash)) : QStringLiteral("/");
    const QString wanted = name.mid(slash + 1);
    const std::unique_ptr<DIR, DirectoryCloser> listing(::opendir(toBytes(folder).constData()));
    if (!listing)
        return name;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    while (const dirent* entry = ::readdir(listing.get())) {
        if (QFile::decodeName(entry->d_name) == wanted)
            return prefix + fromBytes(entry->d_name);
    }
    return name;
}

}
