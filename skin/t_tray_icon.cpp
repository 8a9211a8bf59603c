#include "t_tray_icon.h"

#include <QEvent>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<std::uint32_t> nextId{1};
// The record's tip holds this much text before its terminating zero.
constexpr int tipBytes = 127;

// As much of the text's UTF-8 as fits, ending between two characters.
QByteArray tipText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= tipBytes)
        return bytes;
    int end = tipBytes;
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80) // a continuation byte
        --end;
    return bytes.left(end);
}
} // namespace

TTrayIcon::TTrayIcon(QWidget* mainWindow, const QIcon& icon, QMenu* popupMenu)
    : QObject(mainWindow), mainWindow(mainWindow), icon(icon), popupMenu(popupMenu)
{
    data.id = nextId++;
    mainWindow->installEventFilter(this);
    modify();
}

bool TTrayIcon::IconVisible() const
{
    return tray && tray->isVisible();
}

void TTrayIcon::setIconVisible(bool visible)
{
    if (visible && !tray) {
        tray = std::make_unique<QSystemTrayIcon>(icon);
        tray->setContextMenu(popupMenu);
        modify();
    }
    if (tray)
        tray->setVisible(visible);
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::setIcon(const QIcon& picture)
{
    icon = picture;
    if (tray)
        tray->setIcon(icon);
    modify();
}

void TTrayIcon::setHint(const QString& text)
{
    hint = text;
    modify();
}

void TTrayIcon::setShowHint(bool on)
{
    showHint = on;
    modify();
}

void TTrayIcon::refreshRecord()
{
    data.window = std::uint32_t(mainWindow->internalWinId());
    data.icon = std::uint32_t(icon.cacheKey());
    data.tip.fill(0);
    if (showHint && !hint.isEmpty()) {
        const QByteArray bytes = tipText(hint);
        std::copy(bytes.begin(), bytes.end(), data.tip.begin());
    }
}

// While the icon is out of the notification area only its record follows the hint.
void TTrayIcon::modify()
{
    refreshRecord();
    if (tray)
        tray->setToolTip(showHint ? hint : QString());
}

void TTrayIcon::ShowMainForm()
{
    mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
}

bool TTrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow) {
        if (event->type() == QEvent::Show) {
            mainWindow->raise();
            mainWindow->activateWindow();
        } else if (event->type() == QEvent::WindowStateChange) {
            auto* change = static_cast<QWindowStateChangeEvent*>(event);
            if ((change->oldState() & Qt::WindowMinimized) && !(mainWindow->windowState() & Qt::WindowMinimized))
                mainWindow->show();   // restored from the taskbar
        }
    }
    return QObject::eventFilter(watched, event);
}
