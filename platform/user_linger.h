#pragma once

#include <optional>

// Whether the user's service manager, and the companion service in it, runs
// on after the user logs out ("lingering"); without it no task plays while
// the user is logged out.
class UserLinger {
public:
    virtual ~UserLinger() = default;
    // None when it cannot be asked.
    virtual std::optional<bool> lingers() const = 0;
};
