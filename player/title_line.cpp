#include "title_line.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int textTop = 2;
const QColor panelColour(Qt::black);
const QColor textColour(102, 204, 102);

QFont titleFont()
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

}

TitleLine::TitleLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("messages_window"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(titleFont());
}

void TitleLine::setText(const QString& text)
{
    wordText = text;
    const QFontMetrics metrics(font());
    wordSize = QSize(metrics.horizontalAdvance(text), metrics.height());
    const qreal ratio = devicePixelRatioF();
    picture = QPixmap((QSizeF(wordSize.expandedTo(QSize(1, 1))) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(panelColour);
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(textColour);
    painter.drawText(QRect(QPoint(0, 0), wordSize), Qt::AlignLeft | Qt::AlignTop, text);
    update();
}

QRect TitleLine::wordRect() const
{
    return QRect(QPoint(left, textTop), wordSize);
}

void TitleLine::setWordLeft(int x)
{
    if (x == left)
        return;
    const QRect before = wordRect();
    left = x;
    update(before.united(wordRect()));
}

void TitleLine::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), panelColour);
    painter.drawPixmap(wordRect().topLeft(), picture);
}
