#include "dialog_fit.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace {

// A frame the window manager has not drawn yet is taken to be of this size
// (title bar and borders, in the screen's pixels), so that the first picture
// is already inside.
constexpr QMargins guessedFrame(4, 32, 4, 4);
// How long after showing the window manager's frame and place are waited for.
constexpr int settleMs = 1500;

class ScreenFit : public QObject {
public:
    explicit ScreenFit(QDialog& dialog) : QObject(&dialog), dialog(dialog), design(dialog.size())
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // Before the dialog places itself over its owner, which uses this size.
            if (!event->spontaneous())
                fit(expectedFrame());
            // The frame is drawn a moment after the window is mapped; a move
            // after that is the user's, who may put the dialog where they like.
            settling = true;
            QTimer::singleShot(200, this, [this] { keepInside(); });
            QTimer::singleShot(settleMs, this, [this] { settling = false; });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (settling && dialog.isVisible())
                QTimer::singleShot(0, this, [this] { keepInside(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool fixedSize() const { return dialog.minimumSize() == dialog.maximumSize(); }

    QRect available() const
    {
        const QScreen* screen = dialog.screen();
        return screen ? screen->availableGeometry() : QRect();
    }

    QMargins expectedFrame() const
    {
        const QMargins frame = dialog.windowHandle() ? dialog.windowHandle()->frameMargins() : QMargins();
        if (!frame.isNull() || dialog.windowFlags() & Qt::FramelessWindowHint)
            return frame;
        const qreal ratio = dialog.devicePixelRatioF();
        return {qCeil(guessedFrame.left() / ratio), qCeil(guessedFrame.top() / ratio),
                qCeil(guessedFrame.right() / ratio), qCeil(guessedFrame.bottom() / ratio)};
    }

    void fit(const QMargins& frame)
    {
        const QRect area = available();
        if (area.isEmpty())
            return;
        if (!fixedSize()) {
            dialog.resize(dialog.size().boundedTo(area.size().shrunkBy(frame)));
            return;
        }
        // A laid-out one of a fixed size (a message box) sizes itself, and is only moved.
        if (dialog.layout())
            return;
        const QSize size = fittedSize(design, area, frame, scrollBarExtent());
        if (size == dialog.size())
            return;
        if (size != design)
            scrolled();
        dialog.setFixedSize(size);
        if (scrolledArea)
            scrolledArea->setGeometry(dialog.rect());
    }

    // The controls move, at their places, into a content of the design's size that scrolls.
    void scrolled()
    {
        if (scrolledArea)
            return;
        const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // A control polished again under its new parent would lose a type of its own.
        QList<std::pair<QWidget*, QFont>> types;
        for (QWidget* control : dialog.findChildren<QWidget*>())
            types.append({control, control->font()});
        scrolledArea = new QScrollArea(&dialog);
        scrolledArea->setObjectName(QStringLiteral("fitArea"));
        scrolledArea->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget(scrolledArea);
        content->setObjectName(QStringLiteral("fitContent"));
        content->setFont(dialog.font());
        content->setFixedSize(design);
        for (QWidget* control : controls) {
            if (control->isWindow())
                continue;
            const bool hidden = control->isHidden();
            const QRect place = control->geometry();
            control->setParent(content);
            control->setGeometry(place);
            control->setVisible(!hidden);
        }
        scrolledArea->setWidget(content);
        scrolledArea->show();
        for (const auto& [control, type] : types)
            if (control->font() != type)
                control->setFont(type);
    }

    int scrollBarExtent() const
    {
        QScrollBar probe(Qt::Vertical, &dialog);
        probe.ensurePolished();
        return probe.sizeHint().width();
    }

    void keepInside()
    {
        const QRect area = available();
        if (!settling || !dialog.isVisible() || area.isEmpty() || area.contains(dialog.frameGeometry()))
            return;
        const QMargins frame = dialog.windowHandle() ? dialog.windowHandle()->frameMargins() : QMargins();
        fit(frame);
        const QRect framed = dialog.frameGeometry();
        const QPoint inside = keptInside(framed, area);
        if (inside != framed.topLeft())
            dialog.move(inside);
    }

    QDialog& dialog;
    const QSize design;
    QScrollArea* scrolledArea = nullptr;
    bool settling = false;
};

}

namespace {

int keptInside(int start, int length, int areaStart, int areaLength)
{
    const int last = areaStart + areaLength - length;
    return std::max(areaStart, std::min(start, last));
}

}

QPoint keptInside(const QRect& window, const QRect& available)
{
    if (available.isEmpty())
        return window.topLeft();
    return {keptInside(window.x(), window.width(), available.x(), available.width()),
            keptInside(window.y(), window.height(), available.y(), available.height())};
}

QSize fittedSize(QSize wanted, const QRect& available, const QMargins& frame, int scrollBar)
{
    const QSize room = available.size().shrunkBy(frame);
    bool vertical = wanted.height() > room.height();
    const bool horizontal = wanted.width() + (vertical ? scrollBar : 0) > room.width();
    vertical = vertical || (horizontal && wanted.height() + scrollBar > room.height());
    return {std::min(wanted.width() + (vertical ? scrollBar : 0), room.width()),
            std::min(wanted.height() + (horizontal ? scrollBar : 0), room.height())};
}

void fitToScreen(QDialog& dialog) { new ScreenFit(dialog); }
