#include "launch_sequence.h"

#include "app_error.h"
#include "fade_in.h"
#include "timer_switch.h"

#include <QtGlobal>

LaunchSequence::LaunchSequence(LaunchTarget& target, Timers timers) : target(target), timers(timers) {}

void LaunchSequence::take(const LaunchParameters& parameters)
{
    launch = parameters;
}

void LaunchSequence::arm()
{
    if (!launch)
        return;
    timers.start.setEnabled(true);
    target.preparePlay();
}

void LaunchSequence::cancel()
{
    for (TimerSwitch* timer : {&timers.start, &timers.fade, &timers.stop})
        timer->setEnabled(false);
}

void LaunchSequence::replace(const LaunchParameters& parameters)
{
    stopTask();
    take(parameters);
}

void LaunchSequence::stopTask()
{
    cancel();
    target.stop();
}

LaunchSequence::Progress LaunchSequence::progress() const
{
    return {timers.fade.isEnabled(), timers.stop.isEnabled(), stopCount};
}

void LaunchSequence::resume(const LaunchParameters& parameters, const Progress& progress)
{
    cancel();
    launch = parameters;
    stopCount = progress.stopCount;
    timers.fade.setEnabled(progress.fading);
    timers.stop.setEnabled(progress.stopping);
}

void LaunchSequence::startTick()
{
    timers.start.setEnabled(false);
    target.launchStarting();
    target.setLaunchVolume(launch->fade >= 1 ? 0 : launch->volume);
    timers.fade.setEnabled(true);
    // Armed before playing, so that a clip that cannot be opened never loses the stop.
    armStop();
    startPlaying();
}

void LaunchSequence::armStop()
{
    if (launch->unlimited())
        return;
    stopCount = -1;
    if (launch->withAction()) {
        target.armAutoClose(launch->notice, launch->minutes, launch->action);
        return;
    }
    if (launch->unknownAction())
        qWarning("corvala: the launch's power action %d is none of the five; the playing stops after its minutes",
                 launch->action);
    timers.stop.setEnabled(true);
}

// A scheduled task must be heard: with nothing to play it chimes, rather than
// open a file dialog in front of a sleeping user.
void LaunchSequence::startPlaying()
{
    QString reason = QStringLiteral("the playlist is empty");
    bool playing = false;
    if (target.hasEntries()) {
        try {
            target.play();
            playing = true;
        } catch (const AppError& error) {
            reason = error.message();
        }
    }
    if (!playing) {
        qWarning("corvala: %s; the scheduled task plays the chime instead", qPrintable(reason));
        target.playChime();
    }
    target.taskSounding(launch->playlist);
}

void LaunchSequence::fadeTick()
{
    const int position = target.volumePosition();
    if (launch->fade != 0 && position < launch->volume) {
        target.setVolumePosition(position + fadeInStep(launch->volume, launch->fade));
    } else {
        timers.fade.setEnabled(false);
    }
}

void LaunchSequence::stopCheckTick()
{
    if (launch->unlimited()) {
        timers.stop.setEnabled(false);
        return;
    }
    if (stopCount == 2 * launch->minutes || launch->minutes == 0) {
        timers.stop.setEnabled(false);
        target.stop();
    }
    ++stopCount;
}
