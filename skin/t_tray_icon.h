#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// The notification-area record kept for the icon, 488 bytes in this field order.
#pragma pack(push, 1)
struct NotifyIconRecord {
    std::uint32_t size = sizeof(NotifyIconRecord);
    std::uint32_t window = 0;
    std::uint32_t id = 0;
    std::uint32_t flags = 7;              // message, icon and tip are valid
    std::uint32_t callbackMessage = 0x800;
    std::uint32_t icon = 0;
    std::array<char, 128> tip{};
    std::uint32_t state = 0;
    std::uint32_t stateMask = 0;
    std::array<char, 256> info{};
    std::uint32_t versionOrTimeout = 0;
    std::array<char, 64> infoTitle{};
    std::uint32_t infoFlags = 0;
};
#pragma pack(pop)
static_assert(sizeof(NotifyIconRecord) == 488);

// The program's tray icon as it is configured: never shown, its record kept
// current with the hint, and the main window brought forward whenever it is
// shown or restored.
class TTrayIcon : public QObject {
    Q_OBJECT

public:
    TTrayIcon(QWidget* mainWindow, const QIcon& icon, QMenu* popupMenu);
    ~TTrayIcon() override;

    const QIcon& Icon() const { return icon; }
    void setIcon(const QIcon& picture);

    const QString& Hint() const { return hint; }
    void setHint(const QString& text);
    bool ShowHint() const { return showHint; }
    void setShowHint(bool on);
    // The program never shows it; the platform's icon is made only when it is.
    bool IconVisible() const;
    void setIconVisible(bool visible);

    const NotifyIconRecord& record() const { return data; }

    // Restores the program and shows the main window in front.
    void ShowMainForm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modify();
    void refreshRecord();

    QWidget* mainWindow;
    QIcon icon;
    QMenu* popupMenu;
    std::unique_ptr<QSystemTrayIcon> tray;
    QString hint = QStringLiteral("CORVALA");
    bool showHint = true;
    NotifyIconRecord data;
};
