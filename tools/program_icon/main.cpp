// Draws the program's icon, a music clock on the skin's graphite face, at the
// sizes of the desktop's icon theme: program_icon OUTDIR writes
// OUTDIR/corvala-<size>.png, and OUTDIR/corvala.svg for the theme's scalable size. The player embeds these files, and an install
// puts them in the hicolor theme, so the window, the tray and the menu show
// the one picture.
#include "../skin_pictures/palette.h"

#include <QDir>
#include <QFile>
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

// The large picture of drawIcon as SVG, on the same grid, with every hour mark.
QString svgIcon()
{
    QString marks;
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * M_PI / 6;
        const double x = std::sin(angle), y = -std::cos(angle);
        marks += QStringLiteral("    <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>\n")
                     .arg(128 + x * 72, 0, 'f', 2).arg(128 + y * 72, 0, 'f', 2)
                     .arg(128 + x * 82, 0, 'f', 2).arg(128 + y * 82, 0, 'f', 2);
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
               "  <defs>\n"
               "    <linearGradient id=\"face\" x1=\"0\" y1=\"8\" x2=\"0\" y2=\"248\" gradientUnits=\"userSpaceOnUse\">\n"
               "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
               "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
               "    </linearGradient>\n"
               "  </defs>\n"
               "  <rect x=\"10\" y=\"10\" width=\"236\" height=\"236\" rx=\"44\" fill=\"url(#face)\" stroke=\"%3\" stroke-width=\"6\"/>\n"
               "  <circle cx=\"128\" cy=\"128\" r=\"96\" fill=\"%4\" stroke=\"%5\" stroke-width=\"10\"/>\n"
               "  <g stroke=\"%6\" stroke-width=\"6\" stroke-linecap=\"round\">\n%7  </g>\n"
               "  <g fill=\"%5\">\n"
               "    <ellipse cx=\"0\" cy=\"0\" rx=\"26\" ry=\"19\" transform=\"translate(110 160) rotate(-20)\"/>\n"
               "    <rect x=\"128\" y=\"66\" width=\"12\" height=\"96\"/>\n"
               "    <path d=\"M140 66 C150 92 186 96 176 132 C172 108 156 102 140 100 Z\"/>\n"
               "  </g>\n"
               "</svg>\n")
        .arg(palette::faceTop.name(), palette::faceBottom.name(), palette::rimLight.name(), palette::lcdBack.name(),
             palette::lcdOn.name(), palette::accent.name(), marks);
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
    QFile svg(out.filePath(QStringLiteral("corvala.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(svgIcon().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
