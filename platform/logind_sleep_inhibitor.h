#pragma once

#include "sleep_inhibitor.h"

#include <QString>

// A logind "sleep" inhibitor lock in "block" mode: logind hands out a file
// descriptor, and the lock lasts while it is open.
class LogindSleepInhibitor : public SleepInhibitor {
public:
    // An empty bus address means the system bus.
    explicit LogindSleepInhibitor(QString busAddress = {});
    ~LogindSleepInhibitor() override;
    LogindSleepInhibitor(const LogindSleepInhibitor&) = delete;
    LogindSleepInhibitor& operator=(const LogindSleepInhibitor&) = delete;

    void hold(const QString& reason) override;
    void release() override;
    bool holding() const override { return lock >= 0; }

private:
    QString busAddress;
    int lock = -1;   // the descriptor logind gave
};
