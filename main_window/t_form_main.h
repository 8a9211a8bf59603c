#pragma once

#include "auto_close_indicator.h"
#include "display_modes.h"
#include "launch_sequence.h"
#include "main_menu.h"
#include "player.h"
#include "playlist.h"
#include "restart_request.h"
#include "timer_switch.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class CompanionService;
class ErrorLoop;
class WindowVisibility;
class Shell;
class TSkinEngine;
class TSkinSkinGraphicControl;
class TTrayIcon;
struct ControlPlace;

struct MainWindowParts {
    Player& player;
    TSkinEngine& skin;   // the skin store the windows draw from
    Shell& shell;
    CompanionService& companion;
    ErrorLoop& errors;
    QString helpFile;
};

// The player's face. Its handlers keep the names of the controls and events
// they serve and hand the work to `Player` and the launch sequence. What it
// asks of the playlist window goes out as signals.
class TForm_main : public QWidget, public AutoCloseIndicator, public RestartRequest, private LaunchTarget {
    Q_OBJECT

public:
    explicit TForm_main(MainWindowParts parts);
    ~TForm_main() override;

    // The creation step; a launch is kept, not yet armed.
    void FormCreate(const std::optional<LaunchParameters>& launch);
    // Arms the launch start (`Timer3`), once the playlist is loaded.
    void armLaunch() { launchSequence.arm(); }
    // A launch handed to the running player: what plays stops and the new
    // launch is kept, to be armed as at start.
    void takeLaunch(const LaunchParameters& launch);
    // Goes on with a launch that another player started.
    void resumeLaunch(const LaunchParameters& launch, const LaunchSequence::Progress& progress)
    {
        launchSequence.resume(launch, progress);
    }
    // A scheduled task ended by the user: its launch timers and its playing stop.
    void stopTask()
    {
        launchSequence.cancel();
        playback.stop();
    }

    Player& player() { return playback; }
    const LaunchSequence& launch() const { return launchSequence; }
    const DisplayModes& modes() const { return displayModes; }
    const MainMenu& menu() const { return mainMenu; }

    // Handlers, named after their control and event.
    void Button_playClick() { playback.play(); }
    void Button_puaseClick() { playback.pause(); }
    void Button_stopClick() { playback.stop(); }
    void Button_PevClick() { playback.previous(); }
    void Button_nextClick() { playback.next(); }
    void N2Click() { playback.openFiles(); }
    void N8Click() { playback.toggleContinuous(); }
    void N9Click() { playback.toggleShuffle(); }
    void Botton_CHClick(bool checked) { playback.setContinuous(checked); }
    void Botton_RadClick(bool checked) { playback.setShuffle(checked); }
    void N11Click() { playback.volumeUp(); }
    void N12Click() { playback.volumeDown(); }
    void N13Click() { playback.toggleMute(); }
    void checkvolClick(bool checked) { playback.setMute(checked); }
    void N26Click();   // Switch Mode
    void N20Click();   // Stay On Top
    void N18Click();   // MP3 List
    void Openfile_MClick();
    void Autoplay1Click();
    void acloseClick(bool) { Autoplay1Click(); }
    void Autoclose1Click();
    void N25Click();   // About
    void Help1Click();
    void N22Click();   // Minimize
    void Restore1Click();
    void N23Click();   // Exit
    void GotoOurHomepage1Click();
    void Sendfreeback1Click();
    void DragFileProc(const QStringList& paths) { playback.addDroppedFiles(paths); }

    void show_ztTimer() { playback.pollTick(); }
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer() { launchSequence.Timer3Timer(); }
    void Timer4Timer() { launchSequence.Timer4Timer(); }
    void Timer5Timer() { launchSequence.Timer5Timer(); }
    void Timer7Timer();

    // RestartRequest: arms the one-shot restart of the companion service.
    void requestRestart() override { Timer2.start(); }

    // The status poll `show_zt` is the player's.
    QTimer Timer1, Timer2, Timer3, Timer4, Timer5, Timer7;
    // The title scrolls (`Timer1`) only while the window can be seen.
    WindowVisibility& visibility() { return *seen; }
    TSkinEngine& SkinEngine1;
    TTrayIcon* TrayIcon1 = nullptr;

    // A control by its name, for tests and the tools that picture the window.
    QWidget* control(const QString& name) const;

    // AutoCloseIndicator: the `aclose` box.
    bool indicatorOn() const override;
    void setIndicatorOn(bool on) override;

signals:
    // A launch is about to play its first sound.
    void taskStarting();
    // A launch's first sound: the scheduled task of `playlist` plays.
    void taskPlaying(const QString& playlist);
    // The playlist window shown and brought forward, or on one of its panels.
    void playlistWindowWanted();
    void playlistPanelWanted();
    void autoPlayPanelWanted();
    void autoClosePanelWanted();
    void aboutPanelWanted();
    // A launch's auto-close countdown, for the playlist window's auto-close page.
    void autoCloseArmed(int noticeSeconds, int minutes, int action);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // LaunchTarget
    int volumePosition() const override { return playback.volume(); }
    void setVolumePosition(int position) override { playback.setVolumePosition(position); }
    void setLaunchVolume(int position) override { playback.takeLaunchVolume(position); }
    bool hasEntries() const override { return !playback.playlist().isEmpty(); }
    void preparePlay() override { playback.preparePlay(); }
    void play() override { playback.play(); }
    void playChime() override { playback.playChime(); }
    void stop() override { playback.stop(); }
    void armAutoClose(int noticeSeconds, int minutes, int action) override
    {
        emit autoCloseArmed(noticeSeconds, minutes, action);
    }
    void launchStarting() override { emit taskStarting(); }
    void taskSounding(const QString& playlist) override { emit taskPlaying(playlist); }

    // Every signal that runs a command comes through here, so that its error
    // is reported instead of unwinding through Qt.
    template <typename Sender, typename Signal, typename Command>
    void onSignal(Sender* sender, Signal signal, Command command);
    void setUpTimers();
    void createControls();
    TSkinSkinGraphicControl* createControl(const ControlPlace& place);
    void createTitleLine();
    void connectPlayer();
    void connectMenu();
    void applyLayout();
    void applyStayOnTop();

    MainWindowParts parts;
    QtTimerSwitch startSwitch{Timer3};
    QtTimerSwitch fadeSwitch{Timer4};
    QtTimerSwitch stopSwitch{Timer5};
    Player& playback;
    LaunchSequence launchSequence;
    DisplayModes displayModes;
    MainMenu mainMenu;

    struct Controls;
    std::unique_ptr<Controls> controls;
    std::unique_ptr<WindowVisibility> seen;
};
