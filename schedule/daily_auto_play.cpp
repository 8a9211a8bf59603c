#include "daily_auto_play.h"

#include "companion_service.h"
#include "fade_in.h"
#include "fade_in_player.h"
#include "timer_switch.h"

DailyAutoPlay::DailyAutoPlay(IniFile settingsFile, FadeInPlayer& player, CompanionService& companion)
    // Not a delegation: the own ramp is a member, made before `ramp` binds to it.
    : file(std::move(settingsFile)), player(player), ramp(ownRamp), companion(companion)
{
    rampTimer.setInterval(rampStepMs);
}

DailyAutoPlay::DailyAutoPlay(IniFile settingsFile, FadeInPlayer& player, TimerSwitch& ramp,
                             CompanionService& companion)
    : file(std::move(settingsFile)), player(player), ramp(ramp), companion(companion)
{
}

void DailyAutoPlay::load() { setSettings(readDailySettings(file, player.volumePosition())); }

void DailyAutoPlay::setSettings(const DailySettings& settings)
{
    if (settings == values)
        return;
    values = settings;
    emit settingsChanged();
}

void DailyAutoPlay::save()
{
    writeDailySettings(file, values);
    companion.RestartCompanionService();
}

void DailyAutoPlay::test()
{
    if (panelTesting) {
        stopTest();
        panelTesting = false;
        return;
    }
    player.setVolumePosition(values.fadeInMinutes != 0 ? 0 : values.targetVolume);
    startRamp();
    panelTesting = true;
}

void DailyAutoPlay::startEditorTest(int volume, int fadeInMinutes)
{
    DailySettings changed = values;
    if (fadeInMinutes != 0) {
        player.setVolumePosition(0);
        changed.fadeInMinutes = fadeInMinutes;
    } else {
        player.setVolumePosition(volume);
    }
    changed.targetVolume = volume;
    setSettings(changed);
    startRamp();
}

void DailyAutoPlay::stopTest()
{
    ramp.setEnabled(false);
    player.stop();
}

int DailyAutoPlay::mainVolume() const { return player.volumePosition(); }

void DailyAutoPlay::startRamp()
{
    ramp.setEnabled(true);
    // Nothing plays, so nothing is to be faded in.
    try {
        player.play();
    } catch (...) {
        ramp.setEnabled(false);
        throw;
    }
}

void DailyAutoPlay::rampTick()
{
    const int position = player.volumePosition();
    if (position < values.targetVolume && values.fadeInMinutes != 0) {
        player.setVolumePosition(position + fadeInStep(values.targetVolume, values.fadeInMinutes));
        return;
    }
    ramp.setEnabled(false);
    player.restoreClock();
}
