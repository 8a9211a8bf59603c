#pragma once

#include "launch_command_line.h"

#include <optional>

class TimerSwitch;

// What the launch drives: the volume slider, playback and the auto-close countdown.
class LaunchTarget {
public:
    virtual ~LaunchTarget() = default;
    virtual int volumePosition() const = 0;
    // The slider keeps 0..200 and applies the volume.
    virtual void setVolumePosition(int position) = 0;
    // The launch's first volume: as setVolumePosition, with Mute cleared and
    // the output set even when the slider stands there already.
    virtual void setLaunchVolume(int position) = 0;
    virtual bool hasEntries() const = 0;
    // Starts loading what play() will start.
    virtual void preparePlay() = 0;
    // Throws AppError when no entry of the playlist can be opened.
    virtual void play() = 0;
    virtual void playChime() = 0;
    virtual void stop() = 0;
    virtual void armAutoClose(int noticeSeconds, int minutes, int action) = 0;
    // The launch is about to play: what its first sound needs is made ready now.
    virtual void launchStarting() = 0;
    // The launch's first sound: the scheduled task of `playlist` plays.
    virtual void taskSounding(const QString& playlist) = 0;
};

// A launch's three timers and their ticks: the start 500 ms after creation
// (the main window's `Timer3`), the fade-in steps every 10 s (`Timer4`) and
// the stop check every 30 s (`Timer5`).
class LaunchSequence {
public:
    struct Timers {
        TimerSwitch& start;
        TimerSwitch& fade;
        TimerSwitch& stop;
    };

    LaunchSequence(LaunchTarget& target, Timers timers);

    // A parsed launch command line is kept at the window's creation; the start
    // is armed once the playlist is loaded, and the first clip loads meanwhile.
    void take(const LaunchParameters& parameters);
    void arm();
    // Stops the three timers, so that a launch that comes later replaces this one.
    void cancel();
    // A launch handed to the running player: what plays stops and the new
    // launch is kept, to be armed as at start.
    void replace(const LaunchParameters& parameters);
    // A scheduled task ended by the user: the timers and the playing stop.
    void stopTask();
    const std::optional<LaunchParameters>& parameters() const { return launch; }

    // How far a started launch is, so that another player can go on with it.
    struct Progress {
        bool fading = false;
        bool stopping = false;   // the stop check runs
        int stopCount = -1;
    };
    Progress progress() const;
    // Goes on with a launch another player started, without a new start.
    void resume(const LaunchParameters& parameters, const Progress& progress);

    void startTick();       // `Timer3`: the launch starts, at its volume or at 0 to fade in
    void fadeTick();        // `Timer4`: one fade-in step
    void stopCheckTick();   // `Timer5`: the playing stops once the launch's minutes are over

private:
    void armStop();
    void startPlaying();

    LaunchTarget& target;
    Timers timers;
    std::optional<LaunchParameters> launch;
    int stopCount = -1;
};
