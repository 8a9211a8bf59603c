#pragma once

#include "wake_alarm.h"

// SetWakeAlarm of org.corvala.Wake1 on the system bus (an empty address; a
// test's bus otherwise). The bus starts the helper when it is installed.
class WakeHelperAlarm : public WakeAlarm {
public:
    explicit WakeHelperAlarm(QString busAddress = {});

    void set(quint64 unixSeconds, Answer answer) override;

private:
    QString busAddress;
};
