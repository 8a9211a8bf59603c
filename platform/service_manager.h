#pragma once

#include <QString>
#include <optional>

enum class ServiceState { Stopped, StartPending, StopPending, Running, Other };

// The manager that runs the companion program as a service.
class ServiceManager {
public:
    virtual ~ServiceManager() = default;
    virtual bool openManager() = 0;
    virtual bool openService() = 0;
    // True when the stop request was accepted.
    virtual bool stop() = 0;
    virtual bool start() = 0;
    virtual std::optional<ServiceState> queryState() = 0;
};
