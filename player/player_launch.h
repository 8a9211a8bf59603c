#pragma once

#include "launch_sequence.h"
#include "timer_switch.h"

#include <QObject>
#include <QTimer>

class Player;

// A launch as the running program drives it: the sequence over the player,
// on timers of its own, which the main window shows by their design names
// (`Timer3`, `Timer4`, `Timer5`) and whose ticks it serves. What the launch
// asks beyond the player goes out as signals.
class PlayerLaunch : public QObject, private LaunchTarget {
    Q_OBJECT

public:
    static constexpr int startMs = 500;
    static constexpr int fadeStepMs = 10000;
    static constexpr int stopCheckMs = 30000;

    // `stopCheckEveryMs` lets a test run a launch's stop in seconds.
    explicit PlayerLaunch(Player& player, int stopCheckEveryMs = stopCheckMs);

    LaunchSequence& sequence() { return launch; }
    const LaunchSequence& sequence() const { return launch; }

    QTimer startTimer;       // `Timer3` of the main window: the start, once
    QTimer fadeTimer;        // `Timer4` of the main window: the fade-in steps
    QTimer stopCheckTimer;   // `Timer5` of the main window: the stop check

signals:
    // The launch is about to play its first sound.
    void taskStarting();
    // The launch's first sound: the scheduled task of `playlist` plays.
    void taskPlaying(const QString& playlist);
    // The launch's auto-close countdown, for the playlist window's auto-close page.
    void autoCloseArmed(int noticeSeconds, int minutes, int action);

private:
    int volumePosition() const override;
    void setVolumePosition(int position) override;
    void setLaunchVolume(int position) override;
    bool hasEntries() const override;
    void preparePlay() override;
    void play() override;
    void playChime() override;
    void stop() override;
    void armAutoClose(int noticeSeconds, int minutes, int action) override
    {
        emit autoCloseArmed(noticeSeconds, minutes, action);
    }
    void launchStarting() override { emit taskStarting(); }
    void taskSounding(const QString& playlist) override { emit taskPlaying(playlist); }

    Player& player;
    QtTimerSwitch startSwitch{startTimer};
    QtTimerSwitch fadeSwitch{fadeTimer};
    QtTimerSwitch stopSwitch{stopCheckTimer};
    LaunchSequence launch;
};
