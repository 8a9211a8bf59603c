#pragma once

// The playlist window's auto-close countdown as a launch arms it: count down
// `minutes`, then give the shutdown dialog `noticeSeconds` before `action`.
class AutoCloseArming {
public:
    virtual ~AutoCloseArming() = default;
    virtual void armCountdown(int noticeSeconds, int minutes, int action) = 0;
};
