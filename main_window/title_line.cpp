#include "title_line.h"

#include "x11_scroll.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int textTop = 2;
// Steps moved on the server between two real paints. Those keep the window's
// own copy of the panel true, and mend the line where a window lying over it
// kept the server from moving its pixels (every 5 s at the scroll's 50 ms).
constexpr int stepsPerPaint = 100;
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
    // The panel takes no presses: they must not drag the window or switch its
    // mode through the face beneath. Its right-click menu is the face's still.
    setAttribute(Qt::WA_NoMousePropagation);
    setFont(titleFont());
}

TitleLine::~TitleLine() = default;

void TitleLine::setText(const QString& text)
{
    if (text == wordText)
        return;   // the same title again draws nothing
    wordText = text;
    picture.reset();
    update();
}

const QImage& TitleLine::rendered() const
{
    if (picture)
        return *picture;
    const QFontMetrics metrics(font());
    QImage image(QSize(metrics.horizontalAdvance(wordText), metrics.height()).expandedTo(QSize(1, 1)),
                 QImage::Format_RGB32);
    image.fill(panelColour);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(textColour);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, wordText);
    painter.end();
    return picture.emplace(std::move(image));
}

QRect TitleLine::wordRect() const
{
    return QRect(QPoint(left, textTop), rendered().size());
}

void TitleLine::setWordLeft(int x)
{
    if (x == left)
        return;
    const QRect before = wordRect();
    left = x;
    if (x == before.left() - 1 && stepOnServer())
        return;
    update(before.united(wordRect()));
}

// Fills `strip` with the panel's column x as the text now stands.
void TitleLine::fillColumn(QImage& strip, int x) const
{
    const QImage& text = rendered();
    const int textColumn = x - left;
    const bool onText = textColumn >= 0 && textColumn < text.width();
    for (int y = 0; y < strip.height(); ++y) {
        const QRgb pixel = onText && y < text.height() ? text.pixel(textColumn, y) : panelColour.rgb();
        strip.setPixel(0, y, pixel);
    }
}

bool TitleLine::stepOnServer()
{
    if (!isVisible() || ++stepsSincePaint >= stepsPerPaint)
        return false;
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    if (!handle || !handle->handle())
        return false;
    // Made once for the platform window the line is on (and anew should Qt ever replace it).
    if (handle->winId() != serverWindow) {
        serverWindow = handle->winId();
        // Server pixels are device pixels: only an unscaled window can use them.
        server = devicePixelRatioF() == 1.0 ? X11Scroll::create(*top) : nullptr;
        handle->installEventFilter(this);
    }
    if (!server)
        return false;
    const int bandHeight = height() - textTop;
    if (column.height() != bandHeight)
        column = QImage(1, bandHeight, QImage::Format_RGB32);
    fillColumn(column, width() - 1);
    const QRect band(mapTo(top, QPoint(0, textTop)), QSize(width(), bandHeight));
    server->shift(band, -1);
    server->put(column, band.topRight());
    server->flush();
    return true;
}

// The window shows its own copy of the panel when it is uncovered; that copy
// lags behind the steps moved on the server, so the line is drawn afresh.
bool TitleLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose)
        update();
    return QWidget::eventFilter(watched, event);
}

void TitleLine::paintEvent(QPaintEvent* event)
{
    stepsSincePaint = 0;
    QPainter painter(this);
    painter.fillRect(event->rect(), panelColour);
    painter.drawImage(wordRect().topLeft(), rendered());
}
