#pragma once

#include "user_linger.h"

#include <QString>
#include <sys/types.h>
#include <unistd.h>

// logind's Linger property of the user (org.freedesktop.login1 on the system
// bus: Manager.GetUser, then the User object's property). Each answer is
// waited for briefly, so that the task page is not held up long by a system
// bus or a logind that does not answer.
class LogindUserLinger : public UserLinger {
public:
    // An empty bus address means the system bus; the user is this process's.
    explicit LogindUserLinger(QString busAddress = {}, uid_t user = ::getuid());

    std::optional<bool> lingers() const override;

private:
    QString busAddress;
    uid_t user;
};
