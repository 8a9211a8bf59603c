#pragma once

#include "service_manager.h"

#include <QString>

// The companion service as a unit of the user's systemd manager, over D-Bus.
class SystemdServiceManager : public ServiceManager {
public:
    // An empty bus address means the user's session bus, where the user manager is.
    explicit SystemdServiceManager(QString unitName = QStringLiteral("corvala.service"), QString busAddress = {});

    bool openManager() override;
    bool openService() override;
    bool stop() override;
    bool start() override;
    std::optional<ServiceState> queryState() override;

private:
    bool callManager(const char* method);

    QString unit;
    QString busAddress;
    QString unitPath;
    bool managerOpen = false;
};
