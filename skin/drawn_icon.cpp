#include "drawn_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(std::function<void(QPainter&)> draw, QSizeF grid) : draw(std::move(draw)), grid(grid) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / grid.width(), rect.height() / grid.height());
        draw(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(draw, grid); }

private:
    std::function<void(QPainter&)> draw;
    QSizeF grid;
};

}

QIcon drawnIcon(std::function<void(QPainter&)> draw, QSizeF grid)
{
    return QIcon(new DrawnIconEngine(std::move(draw), grid));
}
