#pragma once

#include <QString>
#include <QtGlobal>

enum class MediaMode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

// The one media player: a clip is opened from a file and then played, paused,
// stopped and sought. Positions and lengths are in milliseconds.
class MediaDevice {
public:
    virtual ~MediaDevice() = default;

    // Closes a clip still open first; throws AppError with the engine's text.
    virtual void open(const QString& path) = 0;
    // Starts loading the clip that open() is about to ask for, so that open()
    // finds it ready. Nothing counts as open before open(); does nothing while
    // a clip is open.
    virtual void prepare(const QString& path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void play() = 0;
    // Pauses a playing clip, resumes a paused one; "No MCI device open" when closed.
    virtual void pauseToggle() = 0;
    // Halts output; the clip stays open.
    virtual void stop() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual MediaMode mode() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 length() const = 0;
};
