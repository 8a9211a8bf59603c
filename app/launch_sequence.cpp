#include "launch_sequence.h"

#include "timer_switch.h"

LaunchSequence::LaunchSequence(LaunchTarget& target, Timers timers) : target(target), timers(timers) {}

void LaunchSequence::arm(const LaunchParameters& parameters)
{
    launch = parameters;
    timers.start.setEnabled(true);
}

void LaunchSequence::Timer3Timer()
{
    timers.start.setEnabled(false);
    target.setVolumePosition(launch.fade >= 1 ? 0 : launch.volume);
    timers.fade.setEnabled(true);
    target.play();
    if (launch.unlimited())
        return;
    stopCount = -1;
    if (launch.withAction())
        target.armAutoClose(launch.notice, launch.minutes, launch.action);
    else
        timers.stop.setEnabled(true);
}

void LaunchSequence::Timer4Timer()
{
    const int position = target.volumePosition();
    if (launch.fade != 0 && position < launch.volume) {
        const int step = std::max(1, launch.volume / (launch.fade * 6));
        target.setVolumePosition(position + step);
    } else {
        timers.fade.setEnabled(false);
    }
}

void LaunchSequence::Timer5Timer()
{
    if (launch.unlimited()) {
        timers.stop.setEnabled(false);
        return;
    }
    if (stopCount == 2 * launch.minutes || launch.minutes == 0) {
        timers.stop.setEnabled(false);
        target.stop();
    }
    ++stopCount;
}
