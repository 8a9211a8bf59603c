#include "player_media_controls.h"

#include "cover_cache.h"
#include "display_name.h"
#include "error_loop.h"
#include "full_tags.h"
#include "player.h"
#include "playlist.h"
#include "t_form_main.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double fullScale = 200.0;

// Title and artist as the window names the file: those of its ID3v1 tag when
// the display name comes from it, else the display name without its number.
TrackInfo windowDescription(const QString& file)
{
    const TagBlock tag = ReadTagBlock(file);
    const DisplayName shown = makeDisplayName(file, 1, false, {}, tag);
    if (shown.rule == NameRule::Tag)
        return {file, trimControl(tag.title), trimControl(tag.artist)};
    return {file, shown.text.section(QLatin1String(". "), 1), {}};
}

// As the desktop's other players name the file: from all of its tags, and
// as the window does where they name neither title nor artist.
TrackInfo describe(const QString& file)
{
    TrackInfo shown = windowDescription(file);
    const std::optional<FullTags> tags = readFullTags(file);
    if (!tags)
        return shown;
    if (!tags->title.isEmpty() || !tags->artist.isEmpty()) {
        if (!tags->title.isEmpty())
            shown.title = tags->title;
        shown.artist = tags->artist;
    }
    shown.lengthUs = tags->lengthUs;
    shown.album = tags->album;
    shown.trackNumber = tags->trackNumber;
    shown.artUrl = cachedCoverUrl(coverCacheDirectory(), tags->cover, tags->coverMimeType);
    return shown;
}

}

PlayerMediaControls::PlayerMediaControls(Player& player, TForm_main& form, ErrorLoop& errors)
    : form(form), player(player), errors(errors)
{
    connect(&player, &Player::playbackChanged, this, &MediaControls::changed);
    connect(&player, &Player::playlistChanged, this, &MediaControls::changed);
    connect(&player, &Player::volumeChanged, this, &MediaControls::changed);
    connect(&player, &Player::continuousChanged, this, &MediaControls::changed);
    connect(&player, &Player::shuffleChanged, this, &MediaControls::changed);
    connect(&player, &Player::seeked, this, [this](qint64 positionMs) { emit seeked(positionMs * 1000); });
}

PlaybackStatus PlayerMediaControls::status() const
{
    switch (player.mode()) {
    case MediaMode::Playing:
        return PlaybackStatus::Playing;
    case MediaMode::Paused:
        return PlaybackStatus::Paused;
    case MediaMode::NotReady:
    case MediaMode::Stopped:
    case MediaMode::Recording:
    case MediaMode::Seeking:
    case MediaMode::Open:
        break;
    }
    return PlaybackStatus::Stopped;
}

std::optional<TrackInfo> PlayerMediaControls::track() const
{
    TrackInfo shown;
    if (player.chimePlaying()) {
        shown = {Player::chimeFile, Player::chimeTitle, {}};
    } else {
        const QString file = player.nowPlaying().fileName;
        if (file.isEmpty())
            return std::nullopt;
        if (file != described.file)
            described = describe(file);
        shown = described;
    }
    // The engine's length is exact; the tags' stands in until the clip is open.
    if (player.length() > 0 || shown.lengthUs <= 0)
        shown.lengthUs = player.length() * 1000;
    return shown;
}

qint64 PlayerMediaControls::positionUs() const { return player.position() * 1000; }

double PlayerMediaControls::volume() const { return player.volume() / fullScale; }

bool PlayerMediaControls::hasEntries() const { return !player.playlist().isEmpty(); }

bool PlayerMediaControls::loop() const { return player.continuous(); }

bool PlayerMediaControls::shuffle() const { return player.shuffle(); }

void PlayerMediaControls::run(void (Player::*command)())
{
    errors.run([this, command] { (player.*command)(); });
}

void PlayerMediaControls::raise()
{
    errors.run([this] { form.showRestored(); });
}

void PlayerMediaControls::quit()
{
    errors.run([this] { form.exitProgram(); });
}

void PlayerMediaControls::play() { run(&Player::play); }

void PlayerMediaControls::pauseToggle() { run(&Player::pause); }

void PlayerMediaControls::stop() { run(&Player::stop); }

void PlayerMediaControls::next() { run(&Player::next); }

void PlayerMediaControls::previous() { run(&Player::previous); }

void PlayerMediaControls::seekTo(qint64 positionUs)
{
    errors.run([this, positionUs] { player.seekTo(positionUs / 1000); });
}

void PlayerMediaControls::open(const QString& file)
{
    errors.run([this, &file] { player.openWith({file}); });
}

void PlayerMediaControls::setVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    const int position = int(std::lround(std::clamp(volume, 0.0, 1.0) * fullScale));
    errors.run([this, position] { player.setVolumePosition(position); });
}

void PlayerMediaControls::setLoop(bool on)
{
    errors.run([this, on] { player.setContinuous(on); });
}

void PlayerMediaControls::setShuffle(bool on)
{
    errors.run([this, on] { player.setShuffle(on); });
}
