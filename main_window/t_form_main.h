#pragma once

#include "auto_close_indicator.h"
#include "display_modes.h"
#include "player_launch.h"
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
    PlayerLaunch& launch;   // its timers are this window's `Timer3`, `Timer4` and `Timer5`
    TSkinEngine& skin;   // the skin store the windows draw from
    Shell& shell;
    CompanionService& companion;
    ErrorLoop& errors;
    QString helpFile;
};

// The player's face. Its handlers keep the names of the controls and events
// they serve and hand the work to `Player` and the launch. What it asks of
// the playlist window goes out as signals.
class TForm_main : public QWidget, public AutoCloseIndicator, public RestartRequest {
    Q_OBJECT

public:
    explicit TForm_main(MainWindowParts parts);
    ~TForm_main() override;

    // The creation step; a launch is kept, not yet armed.
    void FormCreate(const std::optional<LaunchParameters>& launch);
    // Arms the launch start (`Timer3`), once the playlist is loaded.
    void armLaunch() { parts.launch.sequence().arm(); }
    // The window's and the tray's program icon, given once the first frame is
    // shown: decoding its eight sizes would hold that frame back.
    void takeProgramIcon();
    // A launch handed to the running player: what plays stops and the new
    // launch is kept, to be armed as at start.
    void takeLaunch(const LaunchParameters& launch) { parts.launch.sequence().replace(launch); }
    // A scheduled task ended by the user: its launch timers and its playing stop.
    void stopTask() { parts.launch.sequence().stopTask(); }

    Player& player() { return playback; }
    const LaunchSequence& launch() const { return parts.launch.sequence(); }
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
    void Restore1Click() { showRestored(); }
    void N23Click() { exitProgram(); }
    void GotoOurHomepage1Click();
    void Sendfreeback1Click();
    void DragFileProc(const QStringList& paths) { playback.addDroppedFiles(paths); }

    void show_ztTimer() { playback.pollTick(); }
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer() { parts.launch.sequence().startTick(); }
    void Timer4Timer() { parts.launch.sequence().fadeTick(); }
    void Timer5Timer() { parts.launch.sequence().stopCheckTick(); }
    void Timer7Timer();

    // What callers outside the window reach: the window shown again from the
    // tray (`Restore1Click`), and the program's end (`N23Click`).
    void showRestored();
    void exitProgram();

    // RestartRequest: arms the one-shot restart of the companion service.
    void requestRestart() override { Timer2.start(); }

    // The status poll `show_zt` is the player's, the launch's timers the launch's.
    QTimer Timer1, Timer2, Timer7;
    QTimer& Timer3;
    QTimer& Timer4;
    QTimer& Timer5;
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
    // The playlist window shown and brought forward, or on one of its panels.
    void playlistWindowWanted();
    void playlistPanelWanted();
    void autoPlayPanelWanted();
    void autoClosePanelWanted();
    void aboutPanelWanted();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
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
    Player& playback;
    DisplayModes displayModes;
    MainMenu mainMenu;

    struct Controls;
    std::unique_ptr<Controls> controls;
    std::unique_ptr<WindowVisibility> seen;
};
