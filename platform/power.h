#pragma once

#include "power_action.h"

// Turns the computer off, hibernates it, suspends it, reboots it or ends the
// user's session. The caller is not told of a refusal or a failure; the
// reason goes to the standard error, so that a user can see why nothing happened.
class Power {
public:
    virtual ~Power() = default;
    virtual void perform(PowerAction action) = 0;
};
