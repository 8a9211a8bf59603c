#include "bmp_codec.h"

#include "app_error.h"

#include <QIODevice>
#include <QtEndian>

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr qint64 readChunk = 64 * 1024;
// Far beyond any skin picture; keeps the size arithmetic in range.
constexpr int maxSide = 16384;

[[noreturn]] void invalidBitmap()
{
    throw AppError(QString::fromLatin1(invalidBitmapError));
}

quint16 u16At(const QByteArray& b, int offset)
{
    return qFromLittleEndian<quint16>(b.constData() + offset);
}

quint32 u32At(const QByteArray& b, int offset)
{
    return qFromLittleEndian<quint32>(b.constData() + offset);
}

qint32 i32At(const QByteArray& b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

void putU16(QByteArray& b, int offset, quint16 v)
{
    qToLittleEndian(v, b.data() + offset);
}

void putU32(QByteArray& b, int offset, quint32 v)
{
    qToLittleEndian(v, b.data() + offset);
}

qint64 rowStride(qint64 width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// An uncompressed 32-bit file has no alpha: its fourth bytes are unused and
// most writers leave them 0, so they are set opaque here.
QImage opaqueCopy(const QImage& rgb32Rows)
{
    QImage image = rgb32Rows.copy();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xff000000u;
    }
    return image;
}

} // namespace

void appendExactly(QIODevice& in, qint64 n, QByteArray& bytes)
{
    const qint64 wanted = bytes.size() + n;
    // Room for what the stream says it holds, never for what a bad size claims.
    const qint64 available = in.bytesAvailable();
    bytes.reserve(bytes.size() + qMin(n, available > 0 ? available : readChunk));
    while (bytes.size() < wanted) {
        const qint64 start = bytes.size();
        const qint64 chunk = qMin(readChunk, wanted - start);
        bytes.resize(start + chunk);
        const qint64 got = in.read(bytes.data() + start, chunk);
        if (got <= 0) {
            bytes.resize(start);
            throw AppError(QString::fromLatin1(streamReadError));
        }
        bytes.resize(start + got);
    }
}

QByteArray readExactly(QIODevice& in, qint64 n)
{
    QByteArray bytes;
    appendExactly(in, n, bytes);
    return bytes;
}

void writeAll(QIODevice& out, const QByteArray& bytes)
{
    if (out.write(bytes) != bytes.size())
        throw AppError(QString::fromLatin1(streamWriteError));
}

BmpFile readBmpFile(QIODevice& in)
{
    const QByteArray header = readExactly(in, fileHeaderSize);
    if (header[0] != 'B' || header[1] != 'M')
        invalidBitmap();
    const quint32 fileSize = u32At(header, 2);
    if (fileSize < quint32(fileHeaderSize + infoHeaderSize))
        invalidBitmap();
    // The whole file is consumed before it is judged, so a bad picture never
    // leaves the stream in the middle of an entry.
    QByteArray file = header;
    appendExactly(in, qint64(fileSize) - fileHeaderSize, file);

    const qint64 pixelOffset = u32At(file, 10);
    const quint32 infoSize = u32At(file, 14);
    const qint32 width = i32At(file, 18);
    const qint32 rawHeight = i32At(file, 22);
    const int planes = u16At(file, 26);
    const int bits = u16At(file, 28);
    const quint32 compression = u32At(file, 30);
    if (infoSize < quint32(infoHeaderSize) || fileHeaderSize + qint64(infoSize) > fileSize || planes != 1
        || (bits != 24 && bits != 32) || compression != 0)
        invalidBitmap();
    if (width <= 0 || width > maxSide || rawHeight == 0 || rawHeight < -maxSide || rawHeight > maxSide)
        invalidBitmap();
    if (pixelOffset < fileHeaderSize + qint64(infoSize))
        invalidBitmap();
    const int height = qAbs(rawHeight);
    if (pixelOffset + rowStride(width, bits) * height > file.size())
        invalidBitmap();
    return BmpFile{file, width, height, rawHeight > 0, bits, pixelOffset};
}

QImage decodeBmp(const BmpFile& file)
{
    // A view on the file's rows in their own byte order; Qt's converters do the rest.
    const QImage rows(reinterpret_cast<const uchar*>(file.bytes.constData() + file.pixelOffset), file.width,
                      file.height, rowStride(file.width, file.bits),
                      file.bits == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    QImage image = file.bits == 32 ? opaqueCopy(rows) : rows.convertToFormat(QImage::Format_RGB32);
    return file.bottomUp ? std::move(image).mirrored(false, true) : image;
}

QImage readBmp(QIODevice& in)
{
    return decodeBmp(readBmpFile(in));
}

QByteArray encodeBmp(const QImage& source)
{
    const bool withAlpha = source.hasAlphaChannel();
    const int bits = withAlpha ? 32 : 24;
    const QImage image = source.convertToFormat(withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const qint64 stride = rowStride(width, bits);
    const qint64 pixelBytes = stride * height;
    const int offset = fileHeaderSize + infoHeaderSize;

    QByteArray file(offset + pixelBytes, '\0');
    file[0] = 'B';
    file[1] = 'M';
    putU32(file, 2, quint32(file.size()));
    putU32(file, 10, offset);
    putU32(file, 14, infoHeaderSize);
    putU32(file, 18, quint32(width));
    putU32(file, 22, quint32(height));
    putU16(file, 26, 1);
    putU16(file, 28, quint16(bits));
    putU32(file, 34, quint32(pixelBytes));
    putU32(file, 38, 2835); // 72 dpi
    putU32(file, 42, 2835);

    const int bytesPerPixel = bits / 8;
    for (int y = 0; y < height; ++y) {
        auto* dst = reinterpret_cast<uchar*>(file.data() + offset + stride * (height - 1 - y));
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x, dst += bytesPerPixel) {
            dst[0] = uchar(qBlue(src[x]));
            dst[1] = uchar(qGreen(src[x]));
            dst[2] = uchar(qRed(src[x]));
            if (withAlpha)
                dst[3] = uchar(qAlpha(src[x]));
        }
    }
    return file;
}

void writeBmp(QIODevice& out, const QImage& image)
{
    writeAll(out, encodeBmp(image));
}
