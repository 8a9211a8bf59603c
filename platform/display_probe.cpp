#include "display_probe.h"

#include <QByteArray>
#include <QDir>

#include <cstdio>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

std::optional<QString> missingX11(const QByteArray& display)
{
    if (display.isEmpty())
        return QStringLiteral("no DISPLAY is set");
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error != 0)
        return QStringLiteral("the display %1 cannot be opened").arg(QString::fromLocal8Bit(display));
    return std::nullopt;
}

std::optional<QString> missingWayland(const QByteArray& display)
{
    if (display.isEmpty())
        return QStringLiteral("no DISPLAY or WAYLAND_DISPLAY is set");
    QString path = QString::fromLocal8Bit(display);
    if (!QDir::isAbsolutePath(path))
        path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + path;
    const QByteArray socketPath = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool connected = false;
    if (socketPath.size() < qsizetype(sizeof address.sun_path)) {
        qstrcpy(address.sun_path, socketPath.constData());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!connected)
        return QStringLiteral("the Wayland display %1 cannot be opened").arg(path);
    return std::nullopt;
}

}

std::optional<QString> missingDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x11 = qgetenv("DISPLAY");
    if (platform == "xcb" || (platform.isEmpty() && !x11.isEmpty()))
        return missingX11(x11);
    if (platform.isEmpty() || platform.startsWith("wayland"))
        return missingWayland(qgetenv("WAYLAND_DISPLAY"));
    return std::nullopt;
}

void playWithoutWindowWhenNoDisplay()
{
    const std::optional<QString> missing = missingDisplay();
    if (!missing)
        return;
    std::fprintf(stderr, "corvala: %s: the scheduled task plays without a window\n", qPrintable(*missing));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
