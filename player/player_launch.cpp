#include "player_launch.h"

#include "player.h"
#include "playlist.h"

PlayerLaunch::PlayerLaunch(Player& player, int stopCheckEveryMs)
    : player(player), launch(*this, {startSwitch, fadeSwitch, stopSwitch})
{
    startTimer.setInterval(startMs);
    // The launch's first sound waits for this tick: a coarse timer could be 25 ms late.
    startTimer.setTimerType(Qt::PreciseTimer);
    fadeTimer.setInterval(fadeStepMs);
    stopCheckTimer.setInterval(stopCheckEveryMs);
}

int PlayerLaunch::volumePosition() const { return player.volume(); }
void PlayerLaunch::setVolumePosition(int position) { player.setVolumePosition(position); }
void PlayerLaunch::setLaunchVolume(int position) { player.takeLaunchVolume(position); }
bool PlayerLaunch::hasEntries() const { return !player.playlist().isEmpty(); }
void PlayerLaunch::preparePlay() { player.preparePlay(); }
void PlayerLaunch::play() { player.play(); }
void PlayerLaunch::playChime() { player.playChime(); }
void PlayerLaunch::stop() { player.stop(); }
