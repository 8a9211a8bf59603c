#include "display_probe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <mutex>
#include <vector>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Whether a server takes a connection on the Unix socket `path`.
bool socketAccepts(const QByteArray& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, and the path follows it.
    const qsizetype offset = abstract ? 1 : 0;
    if (path.size() + offset >= qsizetype(sizeof address.sun_path))
        return false;
    memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

// Whether a local X server listens on the display's socket, as xcb looks for
// it: the abstract name first, then the file; none for a display over the network.
std::optional<bool> localServerListens(const QByteArray& display)
{
    char* host = nullptr;
    int number = 0;
    if (!xcb_parse_display(display.constData(), &host, &number, nullptr))
        return std::nullopt;
    const bool local = host[0] == '\0' || qstrcmp(host, "unix") == 0;
    free(host);
    if (!local)
        return std::nullopt;
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
    return socketAccepts(path, true) || socketAccepts(path, false);
}

// What the server's refusal most likely comes from: the cookie it was not given.
QString authorityProblem()
{
    const QByteArray named = qgetenv("XAUTHORITY");
    const QString file = named.isEmpty() ? QDir::homePath() + QStringLiteral("/.Xauthority") : QString::fromLocal8Bit(named);
    const QString which = named.isEmpty() ? QStringLiteral("no XAUTHORITY is set and %1").arg(file)
                                          : QStringLiteral("XAUTHORITY %1").arg(file);
    QFile cookies(file);
    if (!cookies.exists())
        return which + QStringLiteral(" does not exist");
    if (!cookies.open(QIODevice::ReadOnly) || cookies.read(1).isEmpty())
        return which + QStringLiteral(" cannot be read");
    return which + QStringLiteral(" holds no cookie that the server takes");
}

std::optional<QString> missingX11(const QByteArray& display)
{
    if (display.isEmpty())
        return QStringLiteral("no DISPLAY is set");
    // As Qt connects, with the screen asked for, so that a screen the server lacks fails here too.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0)
        return std::nullopt;
    const QString name = QString::fromLocal8Bit(display);
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        return QStringLiteral("DISPLAY %1 names no display").arg(name);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return QStringLiteral("the display %1 has no such screen").arg(name);
    // xcb tells a missing server and a refused setup apart by no code of its
    // own: a server that takes the socket's connection refused the client.
    const std::optional<bool> listens = localServerListens(display);
    if (listens == false)
        return QStringLiteral("no X server runs on the display %1").arg(name);
    if (listens == true && error == XCB_CONN_ERROR)
        return QStringLiteral("the X server of the display %1 refuses the connection, not authorised: %2")
            .arg(name, authorityProblem());
    return QStringLiteral("the display %1 cannot be opened (xcb error %2)").arg(name).arg(error);
}

std::optional<QString> missingWayland(const QByteArray& display)
{
    if (display.isEmpty())
        return QStringLiteral("no DISPLAY or WAYLAND_DISPLAY is set");
    QString path = QString::fromLocal8Bit(display);
    if (!QDir::isAbsolutePath(path))
        path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + path;
    if (!socketAccepts(QFile::encodeName(path), false))
        return QStringLiteral("no Wayland compositor listens on %1").arg(path);
    return std::nullopt;
}

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

std::mutex heldLock;
QtMessageHandler passedTo = nullptr;
std::vector<HeldMessage> held;

void passOn(const HeldMessage& message)
{
    const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                     message.category.constData());
    passedTo(message.type, context, message.text);
}

void passOnHeld()
{
    for (const HeldMessage& message : held)
        passOn(message);
    held.clear();
}

void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        const std::lock_guard lock(heldLock);
        held.push_back({type, context.file, context.function, context.category, context.line, text});
        return;
    }
    // Probed without the lock: what the probe itself says is held like the rest.
    if (const std::optional<QString> why = missingDisplay()) {
        std::fprintf(stderr, "corvala: no window can be shown: %s\n", qPrintable(*why));
        std::fflush(stderr);
        _exit(EXIT_FAILURE);
    }
    const std::lock_guard lock(heldLock);
    passOnHeld();
    passedTo(type, context, text);   // Qt aborts after it, as without the report
}

}

DisplayFailureReport::DisplayFailureReport()
{
    passedTo = qInstallMessageHandler(holdOrReport);
}

DisplayFailureReport::~DisplayFailureReport()
{
    qInstallMessageHandler(passedTo);
    const std::lock_guard lock(heldLock);
    passOnHeld();
}

std::optional<QString> missingX11Display()
{
    return missingX11(qgetenv("DISPLAY"));
}

std::optional<QString> missingDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        return qEnvironmentVariableIsEmpty("DISPLAY") ? missingWayland(qgetenv("WAYLAND_DISPLAY")) : missingX11Display();
    // Qt takes the first platform of a list that opens.
    QStringList reasons;
    for (const QByteArray& name : platform.split(';')) {
        std::optional<QString> missing;
        if (name == "xcb")
            missing = missingX11Display();
        else if (name.startsWith("wayland"))
            missing = missingWayland(qgetenv("WAYLAND_DISPLAY"));
        if (!missing)
            return std::nullopt;
        if (!reasons.contains(*missing))
            reasons << *missing;
    }
    return reasons.join(QStringLiteral("; "));
}

void playWithoutWindowWhenNoDisplay()
{
    const std::optional<QString> missing = missingDisplay();
    if (!missing)
        return;
    std::fprintf(stderr, "corvala: %s: the scheduled task plays without a window\n", qPrintable(*missing));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
