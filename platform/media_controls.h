#pragma once

#include <QObject>
#include <QString>
#include <optional>

enum class PlaybackStatus { Stopped, Playing, Paused };

// The clip that plays, as a desktop's media widget names it.
struct TrackInfo {
    QString file;     // a built-in clip's is its resource name, ":/..."
    QString title;
    QString artist;   // empty when the clip names none
    qint64 lengthUs = 0;
    QString album;    // empty when its tags name none
    int trackNumber = 0;
    QString artUrl;   // a file URL of its embedded cover, empty when it has none
};

// What the desktop's media controls (media keys, a panel's media widget) see
// of the player and ask of it. The commands are the player's own, so that its
// window follows; none of them throws.
class MediaControls : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual PlaybackStatus status() const = 0;
    virtual std::optional<TrackInfo> track() const = 0;
    virtual qint64 positionUs() const = 0;
    virtual double volume() const = 0;   // 1.0 is the player's full scale
    virtual bool hasEntries() const = 0;
    virtual bool loop() const = 0;
    virtual bool shuffle() const = 0;

    virtual void raise() = 0;
    virtual void quit() = 0;
    virtual void play() = 0;
    // Pauses what plays, resumes what is paused.
    virtual void pauseToggle() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual void seekTo(qint64 positionUs) = 0;
    // A local file that exists: it joins the playlist and plays.
    virtual void open(const QString& file) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setLoop(bool on) = 0;
    virtual void setShuffle(bool on) = 0;

signals:
    // Something the controls show may have changed; the position is read on request.
    void changed();
    void seeked(qint64 positionUs);
};
