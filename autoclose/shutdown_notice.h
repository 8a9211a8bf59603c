#pragma once

#include "power_action.h"

#include <QString>
#include <functional>
#include <optional>

class Player;
class Power;
class TimerSwitch;

// What the shutdown dialog acts on: the player to stop first, the power
// actions, and the program's orderly end.
struct ShutdownParts {
    Player& player;
    Power& power;
    std::function<void()> endProgram;
};

// The action a caption names, tested in the order Standby, Hibernate, Turn
// off, Reboot, Log off. "Shutdown" is "Turn off" too, but only at the end of
// the countdown; nothing for any other caption.
std::optional<PowerAction> powerActionForCaption(const QString& caption, bool countdownEnded);

// The shutdown dialog (`TForm3`) with no widget: the notice countdown, then
// Stop, the power action and the program's end.
class ShutdownNotice {
public:
    // `timer` is the dialog's `Timer1`, running from the dialog's creation.
    ShutdownNotice(ShutdownParts& parts, TimerSwitch& timer, QString actionName, int noticeSeconds);

    // "Auto " and the action name.
    QString caption() const { return QStringLiteral("Auto ") + action; }
    const QString& buttonCaption() const { return action; }
    QString message() const;
    int remaining() const { return seconds; }

    // One second of the notice; at 0 it acts. True when it acted.
    bool noticeTick();   // `Timer1`: one second of the notice
    // The action button: acts at once.
    void actionButtonClick();
    // Cancel, or the dialog closed any other way.
    void stopCounting();

private:
    void act(bool countdownEnded);

    ShutdownParts& parts;
    TimerSwitch& timer;
    QString action;
    int seconds;
};
