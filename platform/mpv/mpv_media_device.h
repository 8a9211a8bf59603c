#pragma once

#include "media_device.h"
#include "output_recovery.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

// The media device over libmpv: audio only, a clip that played to its end stays
// open and reports Stopped. Lives on the GUI thread, where mpv's events are read.
// When mpv falls back to its null output while a clip plays (the sound server
// went away, or was not up yet), the device reopens the output until a real
// one plays again.
class MpvMediaDevice : public QObject, public MediaDevice {
    Q_OBJECT

public:
    using Options = QList<QPair<QByteArray, QByteArray>>;

    // extraOptions are mpv options (name, value) set after the device's own, before
    // the engine starts; an option mpv rejects makes the first open throw.
    explicit MpvMediaDevice(Options extraOptions = {}, QObject* parent = nullptr);
    ~MpvMediaDevice() override;

    // With nothing open, close() does nothing and the other commands throw
    // AppError "No MCI device open", as the media control player did.
    // A path starting with ":/" names a clip built into the program.
    void open(const QString& path) override;
    void prepare(const QString& path) override;
    void close() override;
    bool isOpen() const override;
    void play() override;
    void pauseToggle() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    MediaMode mode() const override;
    qint64 position() const override;
    qint64 length() const override;

    // mpv's own volume, 0..100 on its cubic scale; kept for an engine started later.
    void setVolume(double volume);

private:
    class Engine;

    // Closed: nothing open. Held: open, output halted by open() or stop().
    // Running: after play(); mpv's pause and end-of-file flags tell the mode.
    // Dropped: mpv gave up the clip on its own; it counts as stopped until closed.
    enum class State { Closed, Held, Running, Dropped };

    static QByteArray source(const QString& path);
    Engine& engine();
    void requireOpen() const;
    bool outputHalted() const;
    // Sends mpv the file to load, paused; throws when mpv refuses it at once.
    void startLoad(const QString& path);
    void waitForLoad();
    void waitForSeek();
    bool releaseGoneEngine();
    void drainEvents();
    void onFileStarted(qint64 entryId);
    void onFileLoaded();
    // `error` is mpv's reason why a file ended before it was played to its end.
    void onFileEnded(qint64 entryId, int error);
    void onEngineShutdown();
    // mpv's current audio output: its name, empty while it has none.
    void onOutputChanged(const QByteArray& name);
    static void onWakeup(void* device);
    std::optional<OutputRecovery::Output> outputFact() const;
    void checkOutput();
    void retryOutput();

    // A load mpv is carrying out, for open() or started by prepare().
    struct Load {
        QString path;
        qint64 entryId = 0;
        bool started = false;
        bool loaded = false;
        std::optional<int> error;   // mpv's error code
    };

    Options options;
    std::unique_ptr<Engine> mpv;
    std::optional<Load> load;
    State state = State::Closed;
    qint64 clipEntry = 0;
    // While output is halted mpv's position trails the real one by what its
    // output still buffers, so the device keeps where it holds the clip.
    std::optional<qint64> heldPosition;
    double volume = 100.0;
    bool engineGone = false;
    QByteArray outputName;
    // False when the options choose mpv's null output: then it is no loss.
    bool outputRecoverable = true;
    OutputRecovery recovery;
    QElapsedTimer clock;
    QTimer outputRetryTimer;
};
