// Usage:
//   picture_probe changed BEFORE AFTER [FROM_ROW]
//                                       "x y width height" of the pixels that differ
//                                       (from that row down), or "none"
//   picture_probe pixel FILE X Y        the pixel's colour, "rrggbb"
//   picture_probe count FILE RRGGBB     how many pixels have that colour
// Exit 2 when a picture cannot be read or the arguments are wrong.
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QImage readPicture(const char* file)
{
    const QImage image(QString::fromLocal8Bit(file));
    if (image.isNull())
        std::fprintf(stderr, "picture_probe: cannot read %s\n", file);
    return image.convertToFormat(QImage::Format_RGB32);
}

int changed(const QImage& before, const QImage& after, int fromRow)
{
    if (before.size() != after.size()) {
        std::fprintf(stderr, "picture_probe: the pictures differ in size\n");
        return 2;
    }
    QRect box;
    for (int y = std::max(0, fromRow); y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    if (box.isNull())
        std::printf("none\n");
    else
        std::printf("%d %d %d %d\n", box.x(), box.y(), box.width(), box.height());
    return 0;
}

int count(const QImage& image, QRgb colour)
{
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffffu) == colour;
    std::printf("%ld\n", n);
    return 0;
}

}

int main(int argc, char** argv)
{
    const QString command = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (command == QLatin1String("changed") && (argc == 4 || argc == 5)) {
        const QImage before = readPicture(argv[2]), after = readPicture(argv[3]);
        return before.isNull() || after.isNull() ? 2 : changed(before, after, argc == 5 ? std::atoi(argv[4]) : 0);
    }
    if (command == QLatin1String("pixel") && argc == 5) {
        const QImage image = readPicture(argv[2]);
        const QPoint at(std::atoi(argv[3]), std::atoi(argv[4]));
        if (image.isNull() || !image.rect().contains(at))
            return 2;
        std::printf("%06x\n", image.pixel(at) & 0xffffffu);
        return 0;
    }
    if (command == QLatin1String("count") && argc == 4) {
        const QImage image = readPicture(argv[2]);
        bool ok = false;
        const QRgb colour = QString::fromLatin1(argv[3]).toUInt(&ok, 16);
        return image.isNull() || !ok ? 2 : count(image, colour);
    }
    std::fprintf(stderr, "usage: picture_probe changed BEFORE AFTER [FROM_ROW] | pixel FILE X Y | count FILE RRGGBB\n");
    return 2;
}
