#pragma once

#include "auto_close_settings.h"
#include "ini_file.h"
#include "power_action.h"

#include <QDateTime>
#include <optional>

class AutoCloseIndicator;
class Clock;
class TimerSwitch;

// Where a countdown that runs out goes: the shutdown dialog, shown modally.
class ShutdownDialogOpener {
public:
    virtual ~ShutdownDialogOpener() = default;
    virtual void openShutdownDialog(const QString& actionName, int noticeSeconds) = 0;
};

// Whether the local time of day passed `target` from one reading to the next:
// over it on the same day or into the next, milliseconds aside. A skipped
// second or a daylight-saving gap does not lose it; a clock set back does not
// repeat it; readings more than a minute apart (the computer slept, the clock
// jumped) never fire, so the target waits for its next day.
bool passesTimeOfDay(const QDateTime& before, const QDateTime& now, QTime target);

// The auto-close page of the playlist window and its countdown on `Timer1`,
// with no widget: the controls' state, OK, the ticks, the firing, the
// window's shown and closed hooks and the launch's arming.
class AutoClosePage {
public:
    struct Parts {
        QString settingsFile;   // auto.ini
        TimerSwitch& timer;     // `Timer1`, 1000 ms
        AutoCloseIndicator& indicator;
        const Clock& clock;
        ShutdownDialogOpener& dialog;
    };

    explicit AutoClosePage(Parts parts);

    // What the page's controls show; the panel writes the user's changes here.
    AutoCloseControls controls;

    // The window's creation: [auto2] into the controls.
    void FormCreate();
    // OK (`SpeedButton3`): saves, then arms or disarms; the panel then hides
    // the window. Throws AppError when auto.ini cannot be written or, after
    // the write, when the minutes text is not a whole number.
    void SpeedButton3Click();
    void countdownTick();   // `Timer1`: one second of the countdown
    // Throws AppError when the notice text is not a whole number; the dialog is not shown then.
    void FireAutoClose();
    void FormShow();
    void FormClose();
    // The launch command line's countdown; nothing is written to auto.ini.
    void armCountdown(int noticeSeconds, int minutes, int action);
    // A launch's countdown as it stands, for another player to go on with.
    struct LaunchCountdown {
        int noticeSeconds = 0;
        int totalSeconds = 0;
        int counted = 0;
        int action = -1;
    };
    std::optional<LaunchCountdown> launchCountdown() const;
    void resumeLaunchCountdown(const LaunchCountdown& countdown);
    // A new launch takes the player over: a countdown the last launch armed
    // ends, and the controls show [auto2] again. One the user armed stays.
    void cancelLaunchCountdown();

    // The text of `sdbox2`: the action's name, empty with none selected.
    QString actionName() const { return powerActionName(controls.action); }
    bool armed() const;
    bool timeMode() const { return waitsForTime; }
    int total() const { return totalSeconds; }
    int counter() const { return counted; }

private:
    void turnIndicatorOver();
    void countDownTick();
    void timeOfDayTick();

    Parts parts;
    IniFile settings;
    bool waitsForTime = false;
    QTime target;
    QDateTime lastReading;   // time mode: the clock at the tick before
    int totalSeconds = 0;
    int counted = 0;
    bool armedByLaunch = false;
};
