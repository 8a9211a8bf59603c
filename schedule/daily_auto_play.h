#pragma once

#include "daily_settings.h"
#include "ini_file.h"
#include "timer_switch.h"

#include <QObject>
#include <QTimer>

class CompanionService;
class FadeInPlayer;

// The daily auto-play panel with no widget: its settings, its OK, its TEST and
// the fade-in ramp that the task editor's TEST drives too.
class DailyAutoPlay : public QObject {
    Q_OBJECT

public:
    static constexpr int rampStepMs = 10000;

    // The program's: the ramp on a timer of its own, every 10 s, which the
    // playlist window shows as its `Timer2` and whose tick it serves.
    DailyAutoPlay(IniFile settingsFile, FadeInPlayer& player, CompanionService& companion);
    // Logic tests stand a flag in for the ramp's timer.
    DailyAutoPlay(IniFile settingsFile, FadeInPlayer& player, TimerSwitch& ramp, CompanionService& companion);

    QTimer rampTimer;   // `Timer2` of the playlist window: the ramp's steps

    // The playlist window's creation: [auto] into the panel.
    void load();
    const DailySettings& settings() const { return values; }
    void setSettings(const DailySettings& settings);

    // OK: writes [auto], then restarts the companion at once. A failed write
    // throws AppError and asks for no restart.
    void save();

    // The panel's TEST and STOP.
    bool testing() const { return panelTesting; }
    void test();

    // The task editor's TEST: its target, and its fade-in when not 0, become the
    // panel's (unsaved); then the ramp starts and the current playlist plays.
    void startEditorTest(int volume, int fadeInMinutes);
    // Either TEST's STOP: the ramp and playback end.
    void stopTest();

    int mainVolume() const;

    void rampTick();   // `Timer2`: one step of the ramp

signals:
    void settingsChanged();

private:
    void startRamp();

    IniFile file;
    FadeInPlayer& player;
    QtTimerSwitch ownRamp{rampTimer};
    TimerSwitch& ramp;
    CompanionService& companion;
    DailySettings values;
    bool panelTesting = false;
};
