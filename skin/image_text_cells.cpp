#include "image_text_cells.h"

#include <algorithm>

int imageTextCellWidth(int clipWidth, const QString& layout)
{
    return clipWidth / std::max<int>(1, int(layout.size()));
}

QVector<ImageTextCell> layoutImageText(const QString& text, const QString& layout, int clipWidth, int spacing)
{
    const int advance = std::max(1, imageTextCellWidth(clipWidth, layout) + spacing);
    QVector<ImageTextCell> cells;
    cells.reserve(text.size());
    int x = 0;
    for (const QChar ch : text) {
        cells.append({int(layout.indexOf(ch)), x});
        x += advance;
    }
    return cells;
}
