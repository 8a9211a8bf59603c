#pragma once

#include <QObject>
#include <functional>

class Player;

// A player without a window (nobody logged in, no display) is there for its
// task alone: it ends once nothing plays and nothing waits (a launch about to
// start, a power action's countdown or notice, a snooze). Otherwise it would
// take every later task and file, heard with no window to stop them.
class WindowlessEnd : public QObject {
    Q_OBJECT

public:
    WindowlessEnd(Player& player, std::function<bool()> waits, std::function<void()> end);

    // Looks once the event that may have stopped the playing is over, so that
    // a new launch replacing the old one is not taken for the end.
    void checkSoon();

private:
    void check();

    Player& player;
    std::function<bool()> waits;
    std::function<void()> end;
};
