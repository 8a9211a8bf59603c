#include "player.h"

#include "app_error.h"
#include "clock_text.h"
#include "display_name.h"
#include "file_dialogs.h"
#include "media_device.h"
#include "output_volume.h"
#include "playlist.h"
#include "playlist_files.h"
#include "shuffle_pool.h"
#include "timer_switch.h"
#include "volume_packing.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString playSection = QStringLiteral("play");
constexpr int maxVolume = 200;
constexpr int volumeStep = 5;
constexpr int pollMs = 1000;   // the status poll `show_zt`

int nextIndex(int index, int count) { return index >= count - 1 ? 0 : index + 1; }
int previousIndex(int index, int count) { return index <= 0 ? count - 1 : index - 1; }

// A clip that reports no length keeps the bar at its start.
int seekBarFor(qint64 position, qint64 length)
{
    return length > 0 ? int(double(position) / double(length) * 1000.0) : 0;
}

// The playlist files the player writes, and the extended m3u of other players.
bool isPlaylistFile(const QString& path)
{
    return path.endsWith(QLatin1String(".m3u"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".mp3.txt"), Qt::CaseInsensitive);
}

}

Player::Player(Parts parts, const QString& settingsFile, QObject* parent)
    : QObject(parent), parts(parts), poll(ownPoll), settings(settingsFile)
{
    show_zt.setInterval(pollMs);
}

Player::Player(Parts parts, TimerSwitch& poll, const QString& settingsFile, QObject* parent)
    : QObject(parent), parts(parts), poll(poll), settings(settingsFile)
{
    show_zt.setInterval(pollMs);
}

void Player::closeMedia() { parts.device.close(); }

void Player::loadPlaySettings()
{
    shuffleOn = settings.readString(playSection, QStringLiteral("rando"), QStringLiteral("0")) == QLatin1String("1");
    emit shuffleChanged(shuffleOn);
    continuousOn = settings.readString(playSection, QStringLiteral("loop"), QStringLiteral("0")) == QLatin1String("1");
    emit continuousChanged(continuousOn);
    parts.playlist.setNamesFromAllTags(
        settings.readString(playSection, QStringLiteral("alltags"), QStringLiteral("0")) == QLatin1String("1"));
}

void Player::takeSystemVolume()
{
    setVolumePosition(unpackVolume(parts.output.read()));
    writeVolume(volumePosition);
}

NowPlaying Player::nowPlaying() const
{
    // The idle or chime title holds no display name for a renamed entry to keep.
    if (!titleNamesClip || !parts.device.isOpen())
        return {};
    return NowPlaying{loadedFile, title};
}

MediaMode Player::mode() const { return parts.device.mode(); }

qint64 Player::position() const { return parts.device.isOpen() ? parts.device.position() : 0; }

qint64 Player::length() const { return parts.device.isOpen() ? parts.device.length() : 0; }

void Player::reportPlayback()
{
    const Playback now{parts.device.mode(), nowPlaying().fileName, chiming};
    if (now == reported)
        return;
    reported = now;
    emit playbackChanged();
}

// ---- transport

void Player::playEntry(int index, qint64 fromMs)
{
    emit playlistChanged();   // the entry that plays is the current one now
    chiming = false;
    loadedFile = parts.playlist.paths().at(index);
    showTitle(parts.playlist.names().value(index));
    titleNamesClip = true;
    parts.device.open(loadedFile);
    if (fromMs > 0)
        parts.device.seek(fromMs);
    parts.device.play();
}

void Player::playFrom(int index, qint64 positionMs)
{
    const PlaybackReport report(*this);
    Playlist& list = parts.playlist;
    if (index < 0 || index >= list.count())
        return;
    preparedPick.reset();
    list.setPathIndex(index);
    list.followPathIndex();
    try {
        playEntry(index, positionMs);
    } catch (const AppError&) {
        showStopped();
        throw;
    }
    poll.setEnabled(true);
}

void Player::playOpenable(const std::function<int()>& current, const std::function<bool()>& moveOn)
{
    const int count = parts.playlist.count();
    std::optional<AppError> firstError;
    for (int tried = 1; tried <= count; ++tried) {
        try {
            playEntry(current());
            poll.setEnabled(true);
            return;
        } catch (const AppError& error) {
            qWarning("corvala: skipping an entry: %s", error.what());
            if (!firstError)
                firstError = error;
        }
        if (tried == count || !moveOn())
            break;
    }
    showStopped();
    if (firstError)
        throw *firstError;
}

void Player::showStopped()
{
    stop();
    setSeekBar(0);
}

void Player::play()
{
    const PlaybackReport report(*this);
    Playlist& list = parts.playlist;
    if (list.names().isEmpty()) {
        openFiles();
        return;
    }
    const auto current = [&list] { return list.displayIndex(); };
    const std::optional<int> prepared = std::exchange(preparedPick, std::nullopt);
    if (shuffleOn) {
        if (!prepared) {
            parts.pool.refill(list.paths());
            list.setDisplayIndex(parts.pool.pick());
        }
        list.followDisplayIndex();
        playOpenable(current, [this, &list] {
            const int k = parts.pool.pick();
            if (k == parts.pool.count())
                return false;
            list.setDisplayIndex(k);
            list.followDisplayIndex();
            return true;
        });
        return;
    }
    playOpenable(current, [&list] {
        list.setDisplayIndex(nextIndex(list.displayIndex(), list.count()));
        return true;
    });
}

void Player::preparePlay()
{
    Playlist& list = parts.playlist;
    if (list.isEmpty())
        return;
    if (shuffleOn) {
        // The pick is made now, so that the clip loading is the one Play starts.
        parts.pool.refill(list.paths());
        list.setDisplayIndex(parts.pool.pick());
        preparedPick = list.displayIndex();
    }
    parts.device.prepare(list.paths().value(list.displayIndex()));
}

void Player::pause()
{
    const PlaybackReport report(*this);
    if (!parts.playlist.names().isEmpty())
        parts.device.pauseToggle();
}

void Player::stop()
{
    const PlaybackReport report(*this);
    chiming = false;
    poll.setEnabled(false);
    parts.device.close();
    setStatus(QStringLiteral("3"));
    setClock(QStringLiteral("00:00"));
    showTitle(idleTitle);
    emit playingStopped();
}

void Player::stepTo(int (*step)(int index, int count))
{
    const PlaybackReport report(*this);
    Playlist& list = parts.playlist;
    if (list.isEmpty())
        return;
    if (shuffleOn) {
        parts.pool.refill(list.paths());
        list.setPathIndex(parts.pool.pick());
    }
    parts.device.close();
    const auto moveOn = [&list, step] {
        list.setPathIndex(step(list.pathIndex(), list.count()));
        list.followPathIndex();
        return true;
    };
    moveOn();
    playOpenable([&list] { return list.pathIndex(); }, moveOn);
}

void Player::next() { stepTo(nextIndex); }

void Player::previous() { stepTo(previousIndex); }

void Player::playListEntry()
{
    const PlaybackReport report(*this);
    Playlist& list = parts.playlist;
    if (list.names().isEmpty())
        return;
    preparedPick.reset();
    list.followDisplayIndex();
    const int index = list.pathIndex();
    if (shuffleOn) {
        QStringList entries = list.paths();
        entries[index].clear();
        parts.pool.refill(entries);
    }
    try {
        playEntry(index);
    } catch (const AppError&) {
        showStopped();
        throw;
    }
    poll.setEnabled(true);
}

void Player::playChime()
{
    const PlaybackReport report(*this);
    showTitle(chimeTitle);
    parts.device.open(Player::chimeFile);
    parts.device.play();
    chiming = true;
    poll.setEnabled(true);
}

void Player::openFiles()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open file(s)");
    request.filters = {QStringLiteral("*.mp3;*.wma"), QStringLiteral("*.avi"), QStringLiteral("*.wav"),
                       QStringLiteral("*.*")};
    const StorablePaths chosen = storablePaths(parts.dialogs.openFiles(request));
    if (!chosen.kept.isEmpty())
        replacePlaylistAndPlay(chosen.kept);
    if (chosen.refusal)
        throw *chosen.refusal;
}

void Player::replacePlaylistAndPlay(const QStringList& chosen)
{
    emit replacingPlaylist();
    const ListChange change(*this);

    Playlist& list = parts.playlist;
    list.clear();
    for (const QString& path : chosen)
        list.appendPath(path);
    auto appendNames = [&] {
        for (const QString& path : chosen) {
            const bool renamesPlaying = usesCurrentFileRule(path, nowPlaying());
            const QString name =
                MakeDisplayName(path, int(list.names().size()) + 1, true, nowPlaying(), list.namesFromAllTags());
            list.appendName(name);
            if (renamesPlaying)
                setTitleLine(name);
        }
        list.setPathIndex(list.count() - int(chosen.size()));
        list.followPathIndex();
    };
    saveDefaultPlaylist(appendNames);
    if (std::optional<QStringList> saved = parts.files.readDefaultPlaylist())
        list.setPaths(*saved);
    appendNames();
    if (!list.names().isEmpty())
        play();
}

void Player::saveDefaultPlaylist(const std::function<void()>& finishLists)
{
    try {
        parts.files.SaveDefaultPlaylist(parts.playlist.paths());
    } catch (const AppError&) {
        finishLists();   // the two lists stay parallel whatever the file did
        throw;
    }
}

void Player::addDroppedFiles(const QStringList& dropped)
{
    const StorablePaths paths = storablePaths(dropped);
    const ListChange change(*this);
    Playlist& list = parts.playlist;
    for (const QString& path : paths.kept) {
        list.appendPath(path);
        if (shuffleOn)
            parts.pool.append(path);
        auto appendName = [&] {
            list.appendName(
                MakeDisplayName(path, int(list.names().size()) + 1, false, nowPlaying(), list.namesFromAllTags()));
        };
        // A failed save ends the drop: the files after it are not taken.
        saveDefaultPlaylist([&] {
            appendName();
            list.followPathIndex();
        });
        appendName();
    }
    list.followPathIndex();
    if (paths.refusal)
        throw *paths.refusal;
}

void Player::openWith(const QStringList& files)
{
    QStringList entries;
    std::optional<AppError> unreadable;
    for (const QString& file : files) {
        if (!isPlaylistFile(file)) {
            entries << file;
            continue;
        }
        try {
            entries << parts.files.playlistEntries(file);
        } catch (const AppError& error) {
            if (!unreadable)
                unreadable = error;
        }
    }
    Playlist& list = parts.playlist;
    const int first = list.count();
    std::optional<AppError> refused;
    try {
        addDroppedFiles(entries);
    } catch (const AppError& error) {
        refused = error;
    }
    if (list.count() > first) {
        list.setDisplayIndex(first);
        playListEntry();
    }
    for (const std::optional<AppError>& error : {refused, unreadable}) {
        if (error)
            throw *error;
    }
}

// ---- play orders

void Player::storeFlag(const char* key, bool on)
{
    settings.writeString(playSection, QString::fromLatin1(key), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void Player::toggleContinuous() { setContinuous(!continuousOn); }

void Player::setContinuous(bool on)
{
    if (on == continuousOn)
        return;
    continuousOn = on;
    emit continuousChanged(on);
    storeFlag("loop", on);
}

void Player::toggleShuffle() { setShuffle(!shuffleOn); }

void Player::setShuffle(bool on)
{
    if (on == shuffleOn)
        return;
    shuffleOn = on;
    if (on)
        parts.pool.refill(parts.playlist.paths());
    emit shuffleChanged(on);
    storeFlag("rando", on);
}

void Player::setNamesFromAllTags(bool on)
{
    parts.playlist.setNamesFromAllTags(on);
    storeFlag("alltags", on);
}

// ---- status poll

void Player::pollTick()
{
    const PlaybackReport report(*this);
    switch (parts.device.mode()) {
    case MediaMode::Playing: {
        setStatus(QStringLiteral("1"));
        const qint64 position = parts.device.position();
        setSeekBar(seekBarFor(position, parts.device.length()));
        if (!hold)
            setClock(clockText(position));
        break;
    }
    case MediaMode::Paused:
        setStatus(QStringLiteral("2"));
        break;
    case MediaMode::Stopped:
        if (chiming)
            playChime();
        else
            advance();
        break;
    case MediaMode::NotReady:
    case MediaMode::Recording:
    case MediaMode::Seeking:
    case MediaMode::Open:
        break;
    }
}

// The end-of-clip play order: makes the following entry current, or returns
// false where the order ends.
bool Player::moveToFollowing()
{
    Playlist& list = parts.playlist;
    if (shuffleOn) {
        int k = parts.pool.pick();
        if (k == parts.pool.count()) {
            if (!continuousOn)
                return false;
            parts.pool.refill(list.paths());
            k = parts.pool.pick();
        }
        list.setPathIndex(k);
    } else if (list.pathIndex() == list.count() - 1) {
        if (!continuousOn)
            return false;
        list.setPathIndex(0);
    } else {
        list.setPathIndex(list.pathIndex() + 1);
    }
    list.followPathIndex();
    return true;
}

void Player::advance()
{
    setStatus(QStringLiteral("3"));
    setClock(QStringLiteral("00:00"));
    setSeekBar(0);
    Playlist& list = parts.playlist;
    if (list.isEmpty()) {
        showTitle(idleTitle);
        emit playingStopped();
        return;
    }
    if (!moveToFollowing()) {
        // The last clip stays open, stopped.
        poll.setEnabled(false);
        showTitle(idleTitle);
        emit playingStopped();
        return;
    }
    playOpenable([&list] { return list.pathIndex(); }, [this] { return moveToFollowing(); });
}

// ---- seek bar

void Player::requireOpenClip() const
{
    if (!parts.device.isOpen())
        throw AppError(QStringLiteral("No MCI device open"));
}

void Player::seekToBar(int barPosition)
{
    seekPosition = barPosition;   // the bar moved its thumb itself
    parts.device.seek(qint64(double(parts.device.length()) * (barPosition / 1000.0)));
    setClock(clockText(parts.device.position()));
    emit seeked(parts.device.position());
}

void Player::seekPress()
{
    const PlaybackReport report(*this);
    if (parts.playlist.names().isEmpty())
        return;
    requireOpenClip();
    parts.device.stop();
    poll.setEnabled(false);
    hold = true;
}

void Player::seekMove(int barPosition)
{
    if (hold && parts.device.isOpen())
        seekToBar(barPosition);
}

void Player::seekRelease(int barPosition)
{
    const PlaybackReport report(*this);
    if (parts.playlist.names().isEmpty())
        return;
    requireOpenClip();
    seekToBar(barPosition);
    hold = false;
    parts.device.play();
    poll.setEnabled(true);
}

void Player::seekTo(qint64 positionMs)
{
    const PlaybackReport report(*this);
    requireOpenClip();
    parts.device.seek(positionMs);
    const qint64 now = parts.device.position();
    setSeekBar(seekBarFor(now, parts.device.length()));
    if (!hold)
        setClock(clockText(now));
    emit seeked(now);
}

// ---- volume

void Player::writeVolume(int position)
{
    parts.output.write(packVolume(position));
}

void Player::volumePress()
{
    keptClock = clockShown;
    hold = true;
}

void Player::setVolumePosition(int position)
{
    position = std::clamp(position, 0, maxVolume);
    if (position == volumePosition)
        return;
    volumePosition = position;
    writeVolume(position);
    setClock(QString::number(position / 2));
    emit volumeChanged(position);
}

void Player::volumeRelease()
{
    setClock(keptClock);
    hold = false;
}

void Player::stepVolume(int delta)
{
    const QString before = clockShown;
    setVolumePosition(volumePosition + delta);
    writeVolume(volumePosition);
    setClock(before);
}

void Player::volumeUp()
{
    if (volumePosition < maxVolume)
        stepVolume(volumeStep);
}

void Player::volumeDown()
{
    if (volumePosition > 0)
        stepVolume(-volumeStep);
}

void Player::toggleMute() { setMute(!muteOn); }

void Player::setMute(bool on)
{
    if (on == muteOn)
        return;
    muteOn = on;
    writeVolume(on ? 0 : volumePosition);
    emit muteChanged(on);
}

void Player::takeLaunchVolume(int position)
{
    if (muteOn)
        setMute(false);
    setVolumePosition(position);
    writeVolume(volumePosition);
}

// ---- displays

void Player::showTitle(const QString& text)
{
    titleNamesClip = false;
    setTitleLine(text);
    appTitle = title;
    emit applicationTitleChanged(appTitle);
}

void Player::setTitleLine(const QString& text)
{
    if (text == title)
        return;
    title = text;
    emit titleLineChanged(text);
}

void Player::setClock(const QString& text)
{
    if (text == clockShown)
        return;
    clockShown = text;
    emit clockChanged(text);
}

void Player::setStatus(const QString& digit)
{
    if (digit == statusDigit)
        return;
    statusDigit = digit;
    emit statusChanged(digit);
}

void Player::setSeekBar(int position)
{
    if (position == seekPosition)
        return;
    seekPosition = position;
    emit seekBarChanged(position);
}
