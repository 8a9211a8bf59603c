#include "first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int latestMs = 1000;

// Watches the window's native window for its first exposure: Qt paints and
// flushes it while handling that event, so work queued then comes after the frame.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWindow& window, std::function<void()> work) : QObject(&window), work(std::move(work))
    {
        window.installEventFilter(this);
        QTimer::singleShot(latestMs, this, [this] { runOnce(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, this, [this] { runOnce(); });
        return false;
    }

private:
    void runOnce()
    {
        if (!work)
            return;
        const std::function<void()> run = std::move(work);
        work = nullptr;
        deleteLater();
        run();
    }

    std::function<void()> work;
};

}

void afterFirstFrame(QWidget& window, std::function<void()> work)
{
    QWindow* native = window.windowHandle();
    if (!window.isVisible() || !native) {
        QTimer::singleShot(0, &window, std::move(work));
        return;
    }
    new FirstFrameWatch(*native, std::move(work));   // owned by the window, deleted once it ran
}
