#include "frame_sheet.h"

#include "skin_graphics.h"

#include <QHash>
#include <QPainter>

namespace {

// Cells per strip; pictures not listed are shown whole.
int framesOf(const QString& name)
{
    static const QHash<QString, int> frames = {
        {"close.bmp", 5},     {"Min.bmp", 5},       {"newCH.bmp", 6},    {"newRad.bmp", 6},
        {"list_play.bmp", 5}, {"next.bmp", 5},      {"prv.bmp", 5},      {"stop.bmp", 5},
        {"pause.bmp", 5},     {"play.bmp", 5},      {"stat.bmp", 3},     {"dig1.bmp", 12},
        {"vol.bmp", 2},       {"LB.bmp", 6},        {"list_stop.bmp", 5}, {"listBtn.bmp", 5},
        {"newinfo.bmp", 5},   {"openM.bmp", 5},     {"other.bmp", 5},    {"autoclose.bmp", 6},
        {"cofig.bmp", 5},     {"bt1.bmp", 6},       {"bt2.bmp", 6},      {"bt3.bmp", 6},
        {"bt4.bmp", 6},       {"tip.bmp", 5},
    };
    return frames.value(name, 1);
}

constexpr int margin = 10;
constexpr int gap = 6;
constexpr int labelHeight = 16;

QSize rowSize(const QImage& bitmap, int frames, int scale)
{
    return QSize(bitmap.width() * scale + (frames - 1) * gap, labelHeight + bitmap.height() * scale + labelHeight);
}

} // namespace

QImage frameSheet(const TSkinGraphics& store, int scale)
{
    int width = 0, height = margin;
    for (int i = 0; i < store.Count(); ++i) {
        const TSkinGraphic* entry = store.Items(i);
        const int pictureScale = entry->Bitmap().width() > 200 ? qMax(1, scale / 2) : scale;
        const QSize size = rowSize(entry->Bitmap(), framesOf(entry->Name()), pictureScale);
        width = qMax(width, size.width());
        height += size.height() + margin;
    }
    QImage sheet(width + 2 * margin, height, QImage::Format_RGB32);
    sheet.fill(QColor(72, 72, 78));
    QPainter painter(&sheet);
    painter.setPen(QColor(235, 235, 235));
    int y = margin;
    for (int i = 0; i < store.Count(); ++i) {
        const TSkinGraphic* entry = store.Items(i);
        const QImage& bitmap = entry->Bitmap();
        const int frames = framesOf(entry->Name());
        const int pictureScale = bitmap.width() > 200 ? qMax(1, scale / 2) : scale;
        painter.drawText(margin, y + 12,
                         QStringLiteral("%1  %2  %3 x %4, %5 frame(s)")
                             .arg(i).arg(entry->Name()).arg(bitmap.width()).arg(bitmap.height()).arg(frames));
        const int frameWidth = bitmap.width() / frames;
        for (int f = 0; f < frames; ++f) {
            const QImage frame = bitmap.copy(f * frameWidth, 0, frameWidth, bitmap.height());
            const int x = margin + f * (frameWidth * pictureScale + gap);
            painter.drawImage(QRect(x, y + labelHeight, frameWidth * pictureScale, bitmap.height() * pictureScale),
                              frame);
            if (frames > 1)
                painter.drawText(x, y + labelHeight + bitmap.height() * pictureScale + 12, QString::number(f));
        }
        y += rowSize(bitmap, frames, pictureScale).height() + margin;
    }
    return sheet;
}
