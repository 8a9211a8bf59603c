#pragma once

// The main window as the daily fade-in ramp and the TEST buttons drive it.
class FadeInPlayer {
public:
    virtual ~FadeInPlayer() = default;
    // The volume control, 0 to 200; a change shows in the time display.
    virtual int volumePosition() const = 0;
    virtual void setVolumePosition(int position) = 0;
    // The main window's Play and Stop; Play throws AppError when nothing can be played.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Gives the time display back the text the volume control kept, else "00:00".
    virtual void restoreClock() = 0;
};
