#include "x11_scroll.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

struct X11Scroll::Handles {
    xcb_connection_t* connection;
    xcb_window_t window;
    xcb_gcontext_t gc;
    uint8_t depth;
};

namespace {

// RGB32 rows go to the server unchanged when it keeps 32 bits per pixel, low byte first.
bool serverTakesRgb32(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup);
    for (; format.rem; xcb_format_next(&format))
        if (format.data->depth == 24)
            return format.data->bits_per_pixel == 32;
    return false;
}

}

std::unique_ptr<X11Scroll> X11Scroll::create(QWidget& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QWindow* handle = window.windowHandle();
    if (!x11 || !x11->connection() || !window.isWindow() || !handle || !handle->handle())
        return nullptr;
    xcb_connection_t* connection = x11->connection();
    if (!serverTakesRgb32(connection))
        return nullptr;
    // The platform window's own id: it is made anew when some flags change.
    const auto id = xcb_window_t(handle->winId());
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    const uint8_t depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    // RGB32 pixels are the X server's own only for 24- and 32-bit windows.
    if (depth != 24 && depth != 32)
        return nullptr;
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t noExposures[] = {0};
    xcb_create_gc(connection, gc, id, XCB_GC_GRAPHICS_EXPOSURES, noExposures);
    return std::unique_ptr<X11Scroll>(new X11Scroll(std::make_unique<Handles>(Handles{connection, id, gc, depth})));
}

X11Scroll::X11Scroll(std::unique_ptr<Handles> handles) : handles(std::move(handles)) {}

X11Scroll::~X11Scroll()
{
    xcb_free_gc(handles->connection, handles->gc);
}

void X11Scroll::shift(const QRect& area, int dx)
{
    const int from = dx < 0 ? area.left() - dx : area.left();
    const int to = dx < 0 ? area.left() : area.left() + dx;
    xcb_copy_area(handles->connection, handles->window, handles->window, handles->gc, int16_t(from),
                  int16_t(area.top()), int16_t(to), int16_t(area.top()), uint16_t(area.width() - std::abs(dx)),
                  uint16_t(area.height()));
}

void X11Scroll::put(const QImage& image, QPoint at)
{
    const QImage pixels = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    xcb_put_image(handles->connection, XCB_IMAGE_FORMAT_Z_PIXMAP, handles->window, handles->gc,
                  uint16_t(pixels.width()), uint16_t(pixels.height()), int16_t(at.x()), int16_t(at.y()), 0,
                  handles->depth, uint32_t(pixels.sizeInBytes()), pixels.constBits());
}

void X11Scroll::flush()
{
    xcb_flush(handles->connection);
}
