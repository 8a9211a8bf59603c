// The BMP codec: any stream gives a checked picture or one of the documented
// errors; a picture consumes exactly its file's size from the stream, its
// pixels are the file's (checked against a plain decoder written here), and
// an encoded picture decodes to itself.

#include "fuzz_support.h"

#include "bmp_codec.h"

#include <QBuffer>
#include <QtEndian>

namespace {

// The colour at (x, y) read straight from the file, row by row from the
// bottom unless the file says top-down.
QRgb filePixel(const BmpFile& file, int x, int y)
{
    const qint64 stride = ((qint64(file.width) * file.bits + 31) / 32) * 4;
    const int row = file.bottomUp ? file.height - 1 - y : y;
    const auto* p = reinterpret_cast<const uchar*>(file.bytes.constData() + file.pixelOffset + stride * row
                                                    + qint64(x) * (file.bits / 8));
    return qRgb(p[2], p[1], p[0]);
}

void checkPixels(const BmpFile& file, const QImage& image)
{
    fuzz::require(image.size() == file.size(), "the picture has the file's size");
    fuzz::require(image.format() == QImage::Format_RGB32, "the picture is RGB32");
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            fuzz::require(image.pixel(x, y) == filePixel(file, x, y), "each pixel is the file's, opaque",
                          QStringLiteral("at %1,%2").arg(x).arg(y));
}

void checkRoundTrip(const QImage& image)
{
    QByteArray encoded = encodeBmp(image);
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::ReadOnly);
    QImage back;
    fuzz::require(fuzz::readsOrRefuses([&] { back = readBmp(buffer); }, {}), "an encoded picture reads");
    fuzz::require(back == image, "an encoded picture decodes to itself");
    fuzz::require(buffer.atEnd(), "the encoded file is read to its end");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray input = fuzz::bytes(data, size);
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    BmpFile file;
    if (!fuzz::readsOrRefuses([&] { file = readBmpFile(buffer); }, {streamReadError, invalidBitmapError}))
        return 0;
    const quint32 fileSize = qFromLittleEndian<quint32>(input.constData() + 2);
    fuzz::require(buffer.pos() == qint64(fileSize), "exactly the file's size is consumed");
    fuzz::require(file.bytes == input.left(fileSize), "the file's bytes are kept as read");
    const QImage image = decodeBmp(file);
    checkPixels(file, image);
    checkRoundTrip(image);
    return 0;
}
