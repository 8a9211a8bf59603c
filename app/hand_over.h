#pragma once

#include "auto_close_page.h"
#include "launch_sequence.h"
#include "player_bus.h"
#include "task_playing_notice.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class AudibleOutputGuard;
class MprisService;
class TForm_list;
class Player;
class PlayerLaunch;

// What a player without a window hands to one that has a window: the clip
// and where it is, the volume and Mute, and what remains of a scheduled
// task: its launch and title, the fade-in and stop check, the power
// action's countdown and a snooze that waits. Travels as a D-Bus a{sv}.
struct PlayingHandOver {
    int entry = -1;           // of the path list
    QString file;             // what played there, to be sure it is the same
    qint64 positionMs = 0;
    bool playing = false;     // a clip of the list plays or is paused
    bool paused = false;
    bool chime = false;
    int volume = 0;
    bool mute = false;
    QString launch;           // the launch command line of the task, empty for none
    QString title;            // the task's title
    bool launchStarted = false;
    LaunchSequence::Progress progress;
    std::optional<AutoClosePage::LaunchCountdown> countdown;
    std::optional<TaskPlayingNotice::Snooze> snooze;
    QVariantMap output;       // what the sound output is to be put back to when the task stops
    qint64 takenAtMs = 0;     // since the epoch, when it was taken: the clip played on since

    QVariantMap toMap() const;
    // What is missing or of the wrong type keeps its default.
    static PlayingHandOver fromMap(const QVariantMap& map);
};

struct HandOverParts {
    Player& player;
    PlayerLaunch& launch;
    TForm_list& list;
    TaskPlayingNotice& notice;
    AudibleOutputGuard& output;
    QString& taskTitle;   // the title of the task that plays
};

PlayingHandOver captureHandOver(HandOverParts parts);
// Goes on with what the other player played. With a launch of its own this
// player plays that instead, and only a waiting snooze is taken.
void resumeHandOver(const PlayingHandOver& handOver, HandOverParts parts, bool ownLaunch);

// A copy that can show windows takes over from a running player that has
// none: what it plays comes here, and the bus name with it. None when the
// running player has a window, or this copy has none either.
std::optional<PlayerBus::HandOver> takeOverWindowlessPlayer(PlayerBusService& launches);
// The giver of a hand-over plays on until this player is heard: at once when
// it goes on with the same clip, at the first sound of a launch of its own.
void quitGiverOnceHeard(PlayerLaunch& launch, const PlayerBus::HandOver& handOver, bool ownLaunch);
// A player that handed over ends when the taker says it is heard; a taker
// that never says so leaves it playing, with the bus name again when it is free.
void endAfterHandOver(PlayerBusService& launches, MprisService& mpris);
