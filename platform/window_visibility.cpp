#include "window_visibility.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

WindowVisibility::WindowVisibility(QWidget& window) : window(window)
{
    window.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowVisibility::~WindowVisibility()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowVisibility::setCovered(bool on)
{
    covered = on;
    update();
}

void WindowVisibility::update()
{
    const QWindow* handle = window.windowHandle();
    const bool now = window.isVisible() && handle && handle->isExposed() && !covered;
    if (now == lastSeen)
        return;
    lastSeen = now;
    emit seenChanged(now);
}

bool WindowVisibility::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);   // its exposes tell a minimised window
        watchServer();
        update();
        break;
    case QEvent::Hide:
        covered = false;   // the server tells afresh once it is shown again
        [[fallthrough]];
    case QEvent::Expose:
        // The window's state follows the event, once it has been handled.
        QMetaObject::invokeMethod(this, &WindowVisibility::update, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Qt does not ask the X server for visibility events; they are added to the
// events the window already takes.
void WindowVisibility::watchServer()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = window.windowHandle();
    if (!x11 || !x11->connection() || !handle || quint32(handle->winId()) == serverWindow)
        return;
    xcb_connection_t* connection = x11->connection();
    serverWindow = quint32(handle->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, serverWindow), nullptr);
    if (!attributes)
        return;
    const uint32_t mask[] = {attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE};
    std::free(attributes);
    xcb_change_window_attributes(connection, serverWindow, XCB_CW_EVENT_MASK, mask);
    xcb_flush(connection);
}

bool WindowVisibility::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window == serverWindow)
        setCovered(visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
    return false;
}
