#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The companion program's calls to the systemd user manager: its own unit
// installed and removed, and a program moved into a transient scope of its
// own. Each call throws AppError with the manager's message when it fails.
class SystemdUserManager {
public:
    // An empty bus address means the user's session bus, where the user manager is.
    explicit SystemdUserManager(QString busAddress = {});

    bool reachable() const;
    // The manager's environment as it stands now ("NAME=value" lines), which
    // the desktop may have added to since the companion started; none when
    // the manager cannot be asked.
    std::optional<QStringList> environment() const;
    void reload() const;
    void enableUnitFile(const QString& unit) const;
    void disableUnitFile(const QString& unit) const;
    void startUnit(const QString& unit) const;
    void restartUnit(const QString& unit) const;
    void stopUnit(const QString& unit) const;
    // The process leaves the caller's unit: stopping that unit no longer ends it.
    void startTransientScope(const QString& scope, qint64 pid, const QString& description) const;

private:
    void callManager(const QString& method, const QVariantList& args) const;

    QString busAddress;
};
