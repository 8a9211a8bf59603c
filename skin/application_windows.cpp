#include "application_windows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace {

bool isShownWindow(const QWidget* widget)
{
    return widget->isWindow() && widget->isVisible()
           && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

void unminimize(QWidget& window)
{
    // Clearing the state maps an iconic window again, which the window manager takes as a restore.
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

class RestoreTogether : public QObject {
public:
    explicit RestoreTogether(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            const auto* window = static_cast<QWidget*>(watched);
            if ((change->oldState() & Qt::WindowMinimized) && !(window->windowState() & Qt::WindowMinimized))
                ApplicationWindows::restore();
        }
        return QObject::eventFilter(watched, event);
    }
};

class ModalDialogsInSight : public QObject {
public:
    explicit ModalDialogsInSight(QObject& application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal() && (window->windowState() & Qt::WindowMinimized))
                // After the change has been handled, so that the state set back is the last one.
                QMetaObject::invokeMethod(
                    this,
                    [dialog = QPointer<QWidget>(window)] {
                        if (dialog && dialog->isVisible())
                            ApplicationWindows::showRestored(*dialog);
                    },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

}

namespace ApplicationWindows {

void minimize()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isShownWindow(window))
            window->showMinimized();
}

void restore()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isShownWindow(window))
            unminimize(*window);
}

void showRestored(QWidget& window)
{
    unminimize(window);
    window.show();
    restore();
    window.raise();
    window.activateWindow();
}

void restoreTogether(QWidget& window) { new RestoreTogether(window); }

void keepModalDialogsInSight() { new ModalDialogsInSight(*QCoreApplication::instance()); }

}
