#include "shutdown_notice.h"

#include "player.h"
#include "power.h"
#include "timer_switch.h"

std::optional<PowerAction> powerActionForCaption(const QString& caption, bool countdownEnded)
{
    if (caption == QLatin1String("Standby"))
        return PowerAction::Standby;
    if (caption == QLatin1String("Hibernate"))
        return PowerAction::Hibernate;
    if (caption == QLatin1String("Turn off") || (countdownEnded && caption == QLatin1String("Shutdown")))
        return PowerAction::TurnOff;
    if (caption == QLatin1String("Reboot"))
        return PowerAction::Reboot;
    if (caption == QLatin1String("Log off"))
        return PowerAction::LogOff;
    return std::nullopt;
}

ShutdownNotice::ShutdownNotice(ShutdownParts& parts, TimerSwitch& timer, QString actionName, int noticeSeconds)
    : parts(parts), timer(timer), action(std::move(actionName)), seconds(noticeSeconds)
{
    timer.setEnabled(true);
}

QString ShutdownNotice::message() const
{
    return QStringLiteral("System will be %1 in %2 seconds...").arg(action).arg(seconds);
}

bool ShutdownNotice::noticeTick()
{
    // A count below 0 acts too, so that no notice can count down for ever.
    if (seconds > 0) {
        --seconds;
        return false;
    }
    act(true);
    return true;
}

void ShutdownNotice::actionButtonClick() { act(false); }

void ShutdownNotice::stopCounting() { timer.setEnabled(false); }

void ShutdownNotice::act(bool countdownEnded)
{
    timer.setEnabled(false);
    parts.player.stop();
    if (const std::optional<PowerAction> power = powerActionForCaption(action, countdownEnded))
        parts.power.perform(*power);
    parts.endProgram();
}
