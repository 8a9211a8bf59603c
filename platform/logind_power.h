#pragma once

#include "power.h"

#include <QString>
#include <optional>

// The power actions through logind (org.freedesktop.login1). Each manager
// action is asked for first with its "Can..." method, and done only when
// logind answers "yes"; "challenge" (a password would be asked for) and "no"
// leave the computer as it is. Log off ends the player's own session, or the
// user's graphical session when the player runs outside one, as it does when
// the companion service starts it.
class LogindPower : public Power {
public:
    // An empty bus address means the system bus.
    explicit LogindPower(QString busAddress = {});

    void perform(PowerAction action) override;

private:
    void managerAction(const char* check, const char* method, const char* outcome);
    void logOff();
    std::optional<QString> sessionId();

    QString busAddress;
};
