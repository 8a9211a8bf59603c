// Draws the marks of the dialogs' style sheet, which takes pictures only from
// files: dialog_marks OUTDIR writes OUTDIR/tick.png, the white tick of a
// ticked check box, 12 x 12 as the box.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_marks OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    QImage tick(12, 12, QImage::Format_ARGB32_Premultiplied);
    tick.fill(Qt::transparent);
    QPainter p(&tick);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{2.5, 6.5}, {5, 9}, {9.5, 3}}));
    p.end();
    return tick.save(out.filePath(QStringLiteral("tick.png"))) ? 0 : 1;
}
