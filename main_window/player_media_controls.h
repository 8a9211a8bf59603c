#pragma once

#include "media_controls.h"

class ErrorLoop;
class Player;
class TForm_main;

// The player as the desktop's media controls see it. Their commands are the
// window's own, so the window follows; an error one raises goes to the error
// loop, as a button's would. Volume 1.0 is the slider's 200.
class PlayerMediaControls : public MediaControls {
    Q_OBJECT

public:
    // `form` serves Raise and Quit.
    PlayerMediaControls(Player& player, TForm_main& form, ErrorLoop& errors);

    PlaybackStatus status() const override;
    std::optional<TrackInfo> track() const override;
    qint64 positionUs() const override;
    double volume() const override;
    bool hasEntries() const override;
    bool loop() const override;
    bool shuffle() const override;

    void raise() override;
    void quit() override;
    void play() override;
    void pauseToggle() override;
    void stop() override;
    void next() override;
    void previous() override;
    void seekTo(qint64 positionUs) override;
    void open(const QString& file) override;
    void setVolume(double volume) override;
    void setLoop(bool on) override;
    void setShuffle(bool on) override;

private:
    void run(void (Player::*command)());

    TForm_main& form;
    Player& player;
    ErrorLoop& errors;
    mutable TrackInfo described;   // the last file as its tags describe it, read once
};
