#pragma once

#include "mpris_service.h"

#include <QStringList>
#include <functional>

class AutoCloseArming;
class ErrorLoop;
class MessageBox;
class Player;
class PlayerLaunch;
class PlaylistPages;
class TForm_list;
class TForm_main;

// What the main window, the player and the launch ask of the playlist window:
// shown, on one of its panels, a launch's countdown armed.
void connectWindows(TForm_main& form, Player& player, PlayerLaunch& launch, PlaylistPages& pages,
                    AutoCloseArming& autoClose, ErrorLoop& errors);

// The player's start once its windows exist, in this order: the launch command
// line read, the main window's creation step (the launch kept, not yet armed), the window
// shown, the playlist window's creation step (the start playlist: a launch
// playlist imported into default.m3u, then the rebuild), the launch armed;
// the companion service is connected once the window's first frame is shown. Errors on the way are reported
// through the error loop, whose message boxes come up only after the launch
// is armed, so that none can hold a scheduled task back. `resume` then goes
// on with what another player handed over. Arguments that name files are
// opened last, once the playlist is loaded. The settings file is read once
// for the whole start.
void startPlayer(TForm_main& form, TForm_list& list, const QStringList& arguments, ErrorLoop& errors,
                 const QString& settingsFile, const std::function<void()>& resume = {});

// Files opened with the player join its playlist and the first plays; an
// argument that names no file is reported as a launch command line is.
void openInPlayer(Player& player, const QStringList& arguments, ErrorLoop& errors);

// True when the arguments name files, or are one launch command line (of the
// task `taskTitle`, empty for none), and a running player took them; or when
// there are none and the running player showed its windows: this copy is
// then not needed.
bool passedToRunningPlayer(const QStringList& arguments, const QString& taskTitle = {});

// True when the arguments are one launch command line.
bool launchArguments(const QStringList& arguments);

// How the player names itself to the desktop's media controls.
MprisIdentity mprisIdentity();

// A launch command line handed to the running player: parsed first (one that
// does not convert is reported, changes nothing and gives false), then what
// plays stops, the launch playlist is imported and loaded and the launch
// armed, as at start.
bool relaunchPlayer(TForm_main& form, TForm_list& list, const QString& commandLine, ErrorLoop& errors);

// Runs the program. An error that ends it before its event loop can report
// one (a main window that cannot be made, its built-in skin unreadable) is
// shown in a message box, and the program ends with a failure code instead
// of aborting.
int runReporting(MessageBox& messages, const std::function<int()>& run);
