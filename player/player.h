#pragma once

#include "ini_file.h"
#include "media_device.h"
#include "timer_switch.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class FileDialogs;
class OutputVolume;
class Playlist;
class PlaylistFiles;
class ShufflePool;
struct NowPlaying;

// Everything that decides what plays, with the displays that follow it: title
// line, status digit, clock, seek bar, volume, Mute, Continuous and Shuffle.
// Holds no widget; the main window mirrors its signals and calls its commands.
class Player : public QObject {
    Q_OBJECT

public:
    struct Parts {
        MediaDevice& device;
        OutputVolume& output;
        Playlist& playlist;
        ShufflePool& pool;
        const PlaylistFiles& files;
        FileDialogs& dialogs;
    };

    static inline const QString idleTitle = QStringLiteral("No MP3 Playing...");
    static inline const QString chimeTitle = QStringLiteral("Chime: nothing in the playlist can be played");
    static inline const QString chimeFile = QStringLiteral(":/sounds/chime.wav");

    // The status poll is the player's own `show_zt`, every 1000 ms; whoever
    // shows the player runs pollTick on its timeout, through its error guard.
    // `settingsFile` is auto.ini, whose [play] keeps Shuffle, Continuous and
    // the names from all tags.
    Player(Parts parts, const QString& settingsFile, QObject* parent = nullptr);
    // Logic tests stand a flag in for the status poll.
    Player(Parts parts, TimerSwitch& poll, const QString& settingsFile, QObject* parent = nullptr);

    QTimer show_zt;

    // Start-up: Shuffle, Continuous and the names from all tags from [play],
    // the volume from the output.
    void loadPlaySettings();
    void takeSystemVolume();

    // Play, Next, Previous and the end-of-clip advance skip entries that cannot
    // be opened, at most once round the list; when none opens, the player
    // shows the stopped state and the first entry's error goes on.
    void play();
    // Starts loading what the next Play starts, so that Play only has to start it.
    void preparePlay();
    void pause();
    void stop();
    void next();
    void previous();
    // Paths with a line break are refused with a message, after the others are taken.
    void openFiles();
    // Files dropped from the desktop join the end of the playlist; nothing plays.
    void addDroppedFiles(const QStringList& dropped);
    // Files opened with the player from the desktop: media files, and the
    // entries of playlist files, join the end of the playlist and the first
    // of them plays. A playlist that cannot be read is reported after that.
    void openWith(const QStringList& files);
    // The playlist window's own Play: the display list's current entry, which
    // counts as played in the shuffle pool; nothing with an empty display list.
    void playListEntry();
    // Entry `index` of the path list from a position, as another player played it.
    void playFrom(int index, qint64 positionMs);
    // The built-in chime, played again at each end until Stop or another clip.
    void playChime();

    // A setter given the value it holds does nothing and tells nothing.
    void toggleContinuous();
    void setContinuous(bool on);
    void toggleShuffle();
    void setShuffle(bool on);
    // "Names From All Tags", kept in [play] alltags; the names change with the
    // next naming of the entries.
    void setNamesFromAllTags(bool on);

    void pollTick();

    void seekPress();
    void seekMove(int barPosition);
    void seekRelease(int barPosition);
    // Moves the open clip to a position, playing or paused as it was.
    void seekTo(qint64 positionMs);

    void volumePress();
    void setVolumePosition(int position);
    void volumeRelease();
    void volumeUp();
    void volumeDown();
    void toggleMute();
    void setMute(bool on);
    // A launch's volume: Mute cleared and the output set, even when the
    // slider shows that position already, so that a scheduled task is heard.
    void takeLaunchVolume(int position);

    // Showing a title: title line, then application title, then tray hint.
    void showTitle(const QString& title);
    // The title line alone, as when a renumbered playing entry keeps its title.
    void setTitleLine(const QString& text);
    void setClock(const QString& text);

    // Exit: the open clip is let go before the program ends.
    void closeMedia();

    const Playlist& playlist() const { return parts.playlist; }
    NowPlaying nowPlaying() const;
    const QString& fileName() const { return loadedFile; }
    MediaMode mode() const;
    // Of the open clip; 0 when none is open.
    qint64 position() const;
    qint64 length() const;
    bool chimePlaying() const { return chiming; }
    const QString& titleLine() const { return title; }
    const QString& applicationTitle() const { return appTitle; }
    const QString& status() const { return statusDigit; }
    const QString& clock() const { return clockShown; }
    int seekBar() const { return seekPosition; }
    int volume() const { return volumePosition; }
    bool muted() const { return muteOn; }
    bool continuous() const { return continuousOn; }
    bool shuffle() const { return shuffleOn; }
    bool holding() const { return hold; }
    const QString& savedClock() const { return keptClock; }

signals:
    void titleLineChanged(const QString& text);
    void applicationTitleChanged(const QString& text);
    void statusChanged(const QString& digit);
    void clockChanged(const QString& text);
    void seekBarChanged(int position);
    void volumeChanged(int position);
    void muteChanged(bool on);
    void continuousChanged(bool on);
    void shuffleChanged(bool on);
    // The entries, their names or the current entry may have changed.
    void playlistChanged();
    // Open is about to replace the playlist with the chosen files: the playlist shows.
    void replacingPlaylist();
    // Nothing plays any more: Stop, or the play order came to its end.
    void playingStopped();
    // The clip that plays, or its mode, changed.
    void playbackChanged();
    // The open clip was moved to a position by a seek.
    void seeked(qint64 positionMs);

private:
    // Tells of a change to the lists when a command ends, whether it ends well or not.
    struct ListChange {
        Player& player;
        ~ListChange() { emit player.playlistChanged(); }
    };
    // Tells of a change to what plays when a command ends, whether it ends well or not.
    struct PlaybackReport {
        Player& player;
        ~PlaybackReport() { player.reportPlayback(); }
    };
    struct Playback {
        MediaMode mode = MediaMode::NotReady;
        QString file;
        bool chime = false;
        bool operator==(const Playback&) const = default;
    };

    void playEntry(int index, qint64 fromMs = 0);
    // Plays the entry `current` names, else the ones `moveOn` makes current.
    void playOpenable(const std::function<int()>& current, const std::function<bool()>& moveOn);
    void showStopped();
    void replacePlaylistAndPlay(const QStringList& chosen);
    bool moveToFollowing();
    // Writes default.m3u; when that fails, `finishLists` still runs before the error goes on.
    void saveDefaultPlaylist(const std::function<void()>& finishLists);
    void stepTo(int (*step)(int index, int count));
    void advance();
    void requireOpenClip() const;
    void seekToBar(int barPosition);
    void stepVolume(int delta);
    void writeVolume(int position);
    void setStatus(const QString& digit);
    void setSeekBar(int position);
    void reportPlayback();
    void storeFlag(const char* key, bool on);

    Parts parts;
    QtTimerSwitch ownPoll{show_zt};
    TimerSwitch& poll;
    IniFile settings;
    QString loadedFile;   // `FileName`
    QString title = idleTitle;
    QString appTitle = QStringLiteral("CORVALA");
    QString statusDigit = QStringLiteral("3");
    QString clockShown = QStringLiteral("00:00");
    QString keptClock;
    int seekPosition = 0;
    int volumePosition = 0;
    bool muteOn = false;
    bool continuousOn = false;
    bool shuffleOn = false;
    bool hold = false;
    bool titleNamesClip = false;   // the title line holds the open clip's display name
    bool chiming = false;
    std::optional<int> preparedPick;   // the shuffle pick preparePlay made for Play
    Playback reported;
};
