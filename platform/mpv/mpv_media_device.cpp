#include "mpv_media_device.h"

#include "file_name.h"

#include "app_error.h"

#define MPV_ENABLE_DEPRECATED 0
#include "mpv_library.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

constexpr int loadTimeoutMs = 10000;
constexpr int seekTimeoutMs = 2000;

const MpvMediaDevice::Options baseOptions = {
    {"vid", "no"},
    {"keep-open", "yes"},
    {"audio-fallback-to-null", "yes"},
    {"terminal", "no"},
    {"idle", "yes"},
    {"config", "no"},
    // The pulse protocol first, which PipeWire's pulse server speaks too: mpv's
    // own first choice, PipeWire, prints libpipewire's error about its missing
    // client.conf at every start on a PulseAudio system. The rest follow.
    {"ao", "pulse,"},
    {"osc", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    // A file plays itself alone: no playlist, edit list, cue sheet or folder
    // inside it opens other files, and no subtitle, audio or cover file beside
    // it is taken; nothing is resumed from or fetched by mpv's own files and scripts.
    {"access-references", "no"},
    {"autoload-files", "no"},
    {"resume-playback", "no"},
    {"ytdl", "no"},
    {"load-scripts", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
};

const MpvLibrary& mpvLibrary()
{
    return MpvLibrary::get();
}

AppError openError(const QString& path, const QString& reason)
{
    return AppError(QStringLiteral("Cannot open file \"%1\": %2").arg(FileName::shown(path), reason));
}

QString errorText(int error)
{
    return QString::fromUtf8(mpvLibrary().errorString(error));
}

// A clip built into the program is a Qt resource.
bool isBuiltIn(const QString& path)
{
    return path.startsWith(QLatin1String(":/"));
}

// The options name mpv's null output themselves: playing to it is no loss.
bool choosesNullOutput(const QByteArray& outputList)
{
    for (const QByteArray& entry : outputList.split(','))
        if (entry == "null" || entry.startsWith("null:"))
            return true;
    return false;
}

qint64 milliseconds(double seconds)
{
    return std::llround(seconds * 1000.0);
}

struct HandleDeleter {
    void operator()(mpv_handle* handle) const
    {
        // No wakeup may reach the device while or after the core goes away.
        mpvLibrary().setWakeupCallback(handle, nullptr, nullptr);
        mpvLibrary().terminateDestroy(handle);
    }
};

} // namespace

// The one owner of the mpv handle; every call into libmpv goes through it.
class MpvMediaDevice::Engine {
public:
    Engine(const Options& extraOptions, void (*wakeup)(void*), void* device)
        : handle(mpvLibrary().create())
    {
        if (!handle)
            throw AppError(QStringLiteral("The media engine could not be started"));
        setOptions(baseOptions);
        setOptions(extraOptions);
        const int error = mpvLibrary().initialize(handle.get());
        if (error < 0)
            throw AppError(QStringLiteral("The media engine could not be started: %1").arg(errorText(error)));
        mpvLibrary().setWakeupCallback(handle.get(), wakeup, device);
    }

    std::optional<bool> flag(const char* name) const
    {
        int value = 0;
        if (mpvLibrary().getProperty(handle.get(), name, MPV_FORMAT_FLAG, &value) < 0)
            return std::nullopt;
        return value != 0;
    }

    void setFlag(const char* name, bool value)
    {
        int flagValue = value ? 1 : 0;
        mpvLibrary().setProperty(handle.get(), name, MPV_FORMAT_FLAG, &flagValue);
    }

    std::optional<double> number(const char* name) const
    {
        double value = 0;
        if (mpvLibrary().getProperty(handle.get(), name, MPV_FORMAT_DOUBLE, &value) < 0)
            return std::nullopt;
        return value;
    }

    void setNumber(const char* name, double value)
    {
        mpvLibrary().setProperty(handle.get(), name, MPV_FORMAT_DOUBLE, &value);
    }

    QByteArray text(const char* name) const
    {
        char* value = mpvLibrary().getPropertyString(handle.get(), name);
        const QByteArray copy(value);
        mpvLibrary().free(value);
        return copy;
    }

    // Its changes come as MPV_EVENT_PROPERTY_CHANGE with the text, or none while unset.
    void observeText(const char* name)
    {
        mpvLibrary().observeProperty(handle.get(), 0, name, MPV_FORMAT_STRING);
    }

    void setText(const char* name, const QByteArray& value)
    {
        mpvLibrary().setPropertyString(handle.get(), name, value.constData());
    }

    // Returns mpv's error code, 0 or more on success.
    int command(std::initializer_list<const char*> args)
    {
        std::vector<const char*> argv(args);
        argv.push_back(nullptr);
        return mpvLibrary().command(handle.get(), argv.data());
    }

    // Starts loading in place of whatever is loaded; entryId identifies the
    // load in the events that follow.
    int loadFile(const QByteArray& path, qint64& entryId)
    {
        const char* argv[] = {"loadfile", path.constData(), "replace", nullptr};
        mpv_node result;
        const int error = mpvLibrary().commandRet(handle.get(), argv, &result);
        if (error < 0)
            return error;
        entryId = 0;
        if (result.format == MPV_FORMAT_NODE_MAP) {
            const mpv_node_list* map = result.u.list;
            for (int i = 0; i < map->num; ++i) {
                if (qstrcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
                    entryId = map->values[i].u.int64;
            }
        }
        mpvLibrary().freeNodeContents(&result);
        return error;
    }

    // The event stays valid until the next call.
    const mpv_event& nextEvent(double timeoutSeconds)
    {
        return *mpvLibrary().waitEvent(handle.get(), timeoutSeconds);
    }

    // Hands the events the device keeps track of to it.
    static void dispatch(MpvMediaDevice& device, const mpv_event& event)
    {
        switch (event.event_id) {
        case MPV_EVENT_START_FILE:
            device.onFileStarted(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id);
            break;
        case MPV_EVENT_FILE_LOADED:
            device.onFileLoaded();
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            device.onFileEnded(end->playlist_entry_id,
                               end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_LOADING_FAILED);
            break;
        }

        case MPV_EVENT_SHUTDOWN:
            device.onEngineShutdown();
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            if (qstrcmp(property->name, "current-ao") == 0)
                device.onOutputChanged(property->format == MPV_FORMAT_STRING
                                           ? QByteArray(*static_cast<const char* const*>(property->data))
                                           : QByteArray());
            break;
        }
        case MPV_EVENT_NONE:
        case MPV_EVENT_LOG_MESSAGE:
        case MPV_EVENT_GET_PROPERTY_REPLY:
        case MPV_EVENT_SET_PROPERTY_REPLY:
        case MPV_EVENT_COMMAND_REPLY:
        case MPV_EVENT_CLIENT_MESSAGE:
        case MPV_EVENT_VIDEO_RECONFIG:
        case MPV_EVENT_AUDIO_RECONFIG:
        case MPV_EVENT_SEEK:
        case MPV_EVENT_PLAYBACK_RESTART:
        case MPV_EVENT_QUEUE_OVERFLOW:
        case MPV_EVENT_HOOK:
            break;
        }
    }

private:
    void setOptions(const Options& options)
    {
        for (const auto& [name, value] : options) {
            const int error = mpvLibrary().setOptionString(handle.get(), name.constData(), value.constData());
            if (error < 0)
                throw AppError(QStringLiteral("The media engine rejects the option %1=%2: %3")
                                   .arg(QString::fromUtf8(name), QString::fromUtf8(value), errorText(error)));
        }
    }

    std::unique_ptr<mpv_handle, HandleDeleter> handle;
};

MpvMediaDevice::MpvMediaDevice(Options extraOptions, QObject* parent)
    : QObject(parent), options(std::move(extraOptions))
{
    clock.start();
    outputRetryTimer.setSingleShot(true);
    connect(&outputRetryTimer, &QTimer::timeout, this, &MpvMediaDevice::retryOutput);
}

MpvMediaDevice::~MpvMediaDevice() = default;

// What mpv is asked to load: a file path, or a clip built into the program
// (a Qt resource, ":/..."), handed over as its bytes.
QByteArray MpvMediaDevice::source(const QString& path)
{
    if (!isBuiltIn(path)) {
        // mpv would stop at a zero byte, and it reads "-" as its standard
        // input and "name://..." as an address; an absolute path is a file.
        if (path.contains(QChar(0)))
            throw openError(path, QStringLiteral("the name holds a zero byte"));
        // mpv takes a name as the kernel's bytes, UTF-8 or not.
        return FileName::toBytes(FileName::absolute(path));
    }
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        throw openError(path, resource.errorString());
    return "hex://" + resource.readAll().toHex();
}

void MpvMediaDevice::prepare(const QString& path)
{
    if (state != State::Closed)
        return;
    try {
        startLoad(path);
    } catch (const AppError&) {
        load.reset();   // open() tries again and tells why
    }
}

void MpvMediaDevice::open(const QString& path)
{
    close();
    if (!load || load->path != path || load->error)
        startLoad(path);
    waitForLoad();
    clipEntry = load->entryId;
    load.reset();
    state = State::Held;
    heldPosition = 0;
}

void MpvMediaDevice::startLoad(const QString& path)
{
    Engine& engine = this->engine();
    // Loaded paused, so that the clip waits at its start for play().
    engine.setFlag("pause", true);
    // mpv names the sound server's stream after the media title, which for a
    // built-in clip would be all of its bytes: more than a server takes.
    engine.setText("force-media-title", isBuiltIn(path) ? path.toUtf8() : QByteArray());
    qint64 entryId = 0;
    const int error = engine.loadFile(source(path), entryId);
    if (error < 0) {
        load.reset();
        throw openError(path, errorText(error));
    }
    load = Load{path, entryId, false, false, std::nullopt};
}

void MpvMediaDevice::close()
{
    if (state == State::Closed)
        return;
    state = State::Closed;
    clipEntry = 0;
    heldPosition.reset();
    mpv->command({"stop"});
    checkOutput();
}

bool MpvMediaDevice::isOpen() const
{
    return state != State::Closed;
}

void MpvMediaDevice::play()
{
    requireOpen();
    if (state == State::Dropped)
        return;
    heldPosition.reset();
    mpv->setFlag("pause", false);
    state = State::Running;
    checkOutput();
}

void MpvMediaDevice::pauseToggle()
{
    requireOpen();
    const MediaMode now = mode();
    if (now == MediaMode::Playing) {
        heldPosition = position();
        mpv->setFlag("pause", true);
    } else if (now == MediaMode::Paused) {
        heldPosition.reset();
        mpv->setFlag("pause", false);
    }
    checkOutput();
}

void MpvMediaDevice::stop()
{
    requireOpen();
    if (state == State::Dropped)
        return;
    if (!heldPosition)
        heldPosition = position();
    mpv->setFlag("pause", true);
    state = State::Held;
    checkOutput();
}

void MpvMediaDevice::seek(qint64 positionMs)
{
    requireOpen();
    if (state == State::Dropped)
        return;
    const QByteArray seconds = QByteArray::number(double(positionMs) / 1000.0, 'f', 3);
    const int error = mpv->command({"seek", seconds.constData(), "absolute+exact"});
    if (error < 0)
        throw AppError(errorText(error));
    waitForSeek();
    if (state == State::Closed)
        return;
    if (outputHalted()) {
        const qint64 end = length();
        heldPosition = end > 0 ? qBound(qint64(0), positionMs, end) : qMax(qint64(0), positionMs);
    }
}

MediaMode MpvMediaDevice::mode() const
{
    switch (state) {
    case State::Closed:
        return MediaMode::NotReady;
    case State::Held:
    case State::Dropped:
        return MediaMode::Stopped;
    case State::Running:
        break;
    }
    if (mpv->flag("eof-reached").value_or(false))
        return MediaMode::Stopped;
    return mpv->flag("pause").value_or(false) ? MediaMode::Paused : MediaMode::Playing;
}

qint64 MpvMediaDevice::position() const
{
    if (state == State::Closed)
        return 0;
    if (heldPosition)
        return *heldPosition;
    return qMax(qint64(0), milliseconds(mpv->number("time-pos").value_or(0.0)));
}

qint64 MpvMediaDevice::length() const
{
    if (state == State::Closed)
        return 0;
    return milliseconds(mpv->number("duration").value_or(0.0));
}

void MpvMediaDevice::setVolume(double newVolume)
{
    volume = newVolume;
    if (mpv)
        mpv->setNumber("volume", volume);
}

MpvMediaDevice::Engine& MpvMediaDevice::engine()
{
    if (!mpv) {
        mpv = std::make_unique<Engine>(options, &MpvMediaDevice::onWakeup, this);
        mpv->setNumber("volume", volume);
        outputRecoverable = !choosesNullOutput(mpv->text("options/ao"));
        mpv->observeText("current-ao");
    }
    return *mpv;
}

bool MpvMediaDevice::outputHalted() const
{
    // mpv pauses a clip by itself when it reaches the end.
    return state == State::Held || mpv->flag("pause").value_or(true);
}

void MpvMediaDevice::requireOpen() const
{
    if (state == State::Closed)
        throw AppError(QStringLiteral("No MCI device open"));
}

// open() must not return before the load is done, so it reads the events itself.
void MpvMediaDevice::waitForLoad()
{
    const QString path = load->path;
    QDeadlineTimer deadline(loadTimeoutMs);
    while (!load->loaded && !load->error) {
        if (deadline.hasExpired()) {
            mpv->command({"stop"});
            load.reset();
            throw openError(path, QStringLiteral("loading timed out"));
        }
        Engine::dispatch(*this, mpv->nextEvent(double(deadline.remainingTime()) / 1000.0));
        if (releaseGoneEngine())
            throw openError(path, errorText(MPV_ERROR_LOADING_FAILED));
    }
    if (load->error) {
        const int error = *load->error;
        load.reset();
        throw openError(path, errorText(error));
    }
}

// mpv carries a seek out on its own thread; once it has started, position and
// end of file are those of the target, as a synchronous device would have them.
void MpvMediaDevice::waitForSeek()
{
    QDeadlineTimer deadline(seekTimeoutMs);
    while (!deadline.hasExpired()) {
        const mpv_event& event = mpv->nextEvent(double(deadline.remainingTime()) / 1000.0);
        if (event.event_id == MPV_EVENT_SEEK)
            return;
        Engine::dispatch(*this, event);
        if (releaseGoneEngine())
            return;
    }
}

bool MpvMediaDevice::releaseGoneEngine()
{
    if (!engineGone)
        return false;
    mpv.reset();
    engineGone = false;
    return true;
}

// GUI thread, queued by the wakeup callback.
void MpvMediaDevice::drainEvents()
{
    while (mpv && !engineGone) {
        const mpv_event& event = mpv->nextEvent(0);
        if (event.event_id == MPV_EVENT_NONE)
            break;
        Engine::dispatch(*this, event);
    }
    releaseGoneEngine();
}

void MpvMediaDevice::onFileStarted(qint64 entryId)
{
    if (load && load->entryId == entryId)
        load->started = true;
}

void MpvMediaDevice::onFileLoaded()
{
    // mpv loads one file at a time: the one that started last.
    if (load && load->started)
        load->loaded = true;
}

void MpvMediaDevice::onFileEnded(qint64 entryId, int error)
{
    if (load && load->entryId == entryId)
        load->error = error;
    // With keep-open a clip ends on its own only when mpv fails to go on with it.
    if (state != State::Closed && entryId == clipEntry)
        state = State::Dropped;
}

void MpvMediaDevice::onEngineShutdown()
{
    load.reset();
    state = State::Closed;
    clipEntry = 0;
    heldPosition.reset();
    engineGone = true;
    outputName.clear();
    checkOutput();
}

void MpvMediaDevice::onOutputChanged(const QByteArray& name)
{
    outputName = name;
    checkOutput();
}

std::optional<OutputRecovery::Output> MpvMediaDevice::outputFact() const
{
    if (mode() != MediaMode::Playing)
        return OutputRecovery::Output::NotPlaying;
    // mpv names no output for a moment while it opens one.
    if (outputName.isEmpty())
        return std::nullopt;
    return outputName == "null" ? OutputRecovery::Output::Lost : OutputRecovery::Output::Real;
}

// Feeds the recovery what mpv plays to now, and sets the timer for its next reload.
void MpvMediaDevice::checkOutput()
{
    if (!outputRecoverable)
        return;
    const qint64 now = clock.elapsed();
    if (const std::optional<OutputRecovery::Output> fact = outputFact()) {
        switch (recovery.report(*fact, now)) {
        case OutputRecovery::Change::Lost:
            qWarning("corvala: no sound output (the sound server is gone or not up yet); opening it again until it plays");
            break;
        case OutputRecovery::Change::Back:
            qWarning("corvala: the sound output is back (%s)", outputName.constData());
            break;
        case OutputRecovery::Change::None:
            break;
        }
    }
    if (const std::optional<qint64> due = recovery.reloadDueAt())
        outputRetryTimer.start(int(qMax(qint64(0), *due - now)));
    else
        outputRetryTimer.stop();
}

void MpvMediaDevice::retryOutput()
{
    checkOutput();
    if (mpv && !engineGone && recovery.takeReload(clock.elapsed()))
        mpv->command({"ao-reload"});
    checkOutput();
}

// Any mpv thread: only queues the reading of events onto the device's thread.
void MpvMediaDevice::onWakeup(void* device)
{
    auto* self = static_cast<MpvMediaDevice*>(device);
    QMetaObject::invokeMethod(self, &MpvMediaDevice::drainEvents, Qt::QueuedConnection);
}
