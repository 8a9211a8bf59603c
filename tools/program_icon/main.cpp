// Draws the program's icon, a music clock on the skin's graphite face, at the
// sizes of the desktop's icon theme: program_icon OUTDIR writes
// OUTDIR/corvala-<size>.png. The player embeds these files, and an install
// puts them in the hicolor theme, so the window, the tray and the menu show
// the one picture.
#include "../skin_pictures/palette.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

// On a 256-unit grid.
void drawIcon(QPainter& p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // The face: graphite, lit from the top, with a light rim.
    QLinearGradient face(0, 8, 0, 248);
    face.setColorAt(0, palette::faceTop);
    face.setColorAt(1, palette::faceBottom);
    p.setPen(QPen(palette::rimLight, 6));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(10, 10, 236, 236), 44, 44);

    // The clock: an LCD disc with a lit ring and, where there is room, the hours.
    const QPointF centre(128, 128);
    p.setPen(QPen(palette::lcdOn, 10));
    p.setBrush(palette::lcdBack);
    p.drawEllipse(centre, 96, 96);
    if (size >= 32) {
        p.setPen(QPen(palette::accent, size >= 64 ? 6 : 9, Qt::SolidLine, Qt::RoundCap));
        for (int hour = 0; hour < 12; hour += size >= 64 ? 1 : 3) {
            const double angle = hour * M_PI / 6;
            const QPointF direction(std::sin(angle), -std::cos(angle));
            p.drawLine(centre + direction * 72, centre + direction * 82);
        }
    }

    // The note: a head and a stem with its flag, in the LCD's green.
    p.setPen(Qt::NoPen);
    p.setBrush(palette::lcdOn);
    p.save();
    p.translate(110, 160);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 26, 19);
    p.restore();
    p.drawRect(QRectF(128, 66, 12, 96));
    QPainterPath flag;
    flag.moveTo(140, 66);
    flag.cubicTo(150, 92, 186, 96, 176, 132);
    flag.cubicTo(172, 108, 156, 102, 140, 100);
    flag.closeSubpath();
    p.drawPath(flag);
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: program_icon OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawIcon(painter, size);
        painter.end();
        const QString path = out.filePath(QStringLiteral("corvala-%1.png").arg(size));
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
