#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

// Windows BMP files inside the skin store. The reader takes exactly the
// file's bfSize bytes from the stream and never reads past them.

// Error texts of the stream and bitmap layers.
inline constexpr const char* streamReadError = "Stream read error";
inline constexpr const char* streamWriteError = "Stream write error";
inline constexpr const char* invalidBitmapError = "Bitmap image is not valid";

// Exactly n bytes, or AppError(streamReadError). Reads in chunks so that a
// corrupt length never allocates more than the stream holds.
QByteArray readExactly(QIODevice& in, qint64 n);
// The same, appended to `bytes`.
void appendExactly(QIODevice& in, qint64 n, QByteArray& bytes);
void writeAll(QIODevice& out, const QByteArray& bytes);

// A BMP file taken from a stream and checked, its pixels not yet converted.
struct BmpFile {
    QByteArray bytes;
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    int bits = 24;
    qint64 pixelOffset = 0;

    QSize size() const { return QSize(width, height); }
};

// Uncompressed 24- or 32-bit pictures, bottom-up or top-down; AppError for
// anything else. The picture is Format_RGB32 and opaque: an uncompressed
// file carries no alpha.
BmpFile readBmpFile(QIODevice& in);
QImage decodeBmp(const BmpFile& file);
QImage readBmp(QIODevice& in);

// Writes a bottom-up BMP: 32-bit when the image has an alpha channel,
// 24-bit otherwise; 14-byte file header, 40-byte info header, pixels at 54.
void writeBmp(QIODevice& out, const QImage& image);
QByteArray encodeBmp(const QImage& image);
