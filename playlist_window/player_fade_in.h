#pragma once

#include "fade_in_player.h"
#include "player.h"

// The main window's volume, Play and Stop as the daily ramp and the TEST buttons drive them.
class PlayerFadeIn : public FadeInPlayer {
public:
    explicit PlayerFadeIn(Player& player) : player(player) {}
    int volumePosition() const override { return player.volume(); }
    void setVolumePosition(int position) override { player.setVolumePosition(position); }
    void play() override { player.play(); }
    void stop() override { player.stop(); }
    void restoreClock() override
    {
        player.setClock(player.savedClock().isEmpty() ? QStringLiteral("00:00") : player.savedClock());
    }

private:
    Player& player;
};
