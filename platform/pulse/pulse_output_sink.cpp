#include "pulse_output_sink.h"

#include "app_error.h"
#include "pulse_library.h"

#include <QDeadlineTimer>

#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The longest one call holds the GUI thread when the server hangs.
constexpr int answerTimeoutMs = 1000;

const PulseLibrary& pulse() { return PulseLibrary::get(); }

struct LoopFree {
    void operator()(pa_mainloop* loop) const { pulse().mainloopFree(loop); }
};
struct ContextFree {
    void operator()(pa_context* context) const
    {
        pulse().contextDisconnect(context);
        pulse().contextUnref(context);
    }
};
struct OperationUnref {
    void operator()(pa_operation* operation) const { pulse().operationUnref(operation); }
};

// One connection to the server; every wait on it ends at one deadline.
class Connection {
public:
    Connection() : loop(pulse().mainloopNew()), deadline(answerTimeoutMs)
    {
        if (!loop)
            throw AppError(QStringLiteral("the sound server's client could not be started"));
        context.reset(pulse().contextNew(pulse().mainloopGetApi(loop.get()), "corvala"));
        if (!context)
            throw AppError(QStringLiteral("the sound server's client could not be started"));
        if (pulse().contextConnect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            throw failure(QStringLiteral("cannot reach the sound server"));
        waitUntil([this] { return pulse().contextGetState(context.get()) == PA_CONTEXT_READY; });
    }

    pa_context* get() const { return context.get(); }

    // Runs the loop until the operation is over.
    void finish(pa_operation* started)
    {
        if (!started)
            throw failure(QStringLiteral("the sound server refused a request"));
        const std::unique_ptr<pa_operation, OperationUnref> operation(started);
        waitUntil([&operation] { return pulse().operationGetState(operation.get()) != PA_OPERATION_RUNNING; });
    }

    AppError failure(const QString& what) const
    {
        const QString reason = QString::fromUtf8(pulse().strerror(pulse().contextErrno(context.get())));
        return AppError(QStringLiteral("%1: %2").arg(what, reason));
    }

private:
    template <typename Done>
    void waitUntil(Done done)
    {
        while (!done()) {
            const pa_context_state_t state = pulse().contextGetState(context.get());
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                throw failure(QStringLiteral("cannot reach the sound server"));
            if (deadline.hasExpired())
                throw AppError(QStringLiteral("the sound server did not answer within %1 ms").arg(answerTimeoutMs));
            const int remainingUs = int(deadline.remainingTime()) * 1000;
            if (pulse().mainloopPrepare(loop.get(), remainingUs) < 0 || pulse().mainloopPoll(loop.get()) < 0
                || pulse().mainloopDispatch(loop.get()) < 0)
                throw AppError(QStringLiteral("the sound server's connection broke"));
        }
    }

    std::unique_ptr<pa_mainloop, LoopFree> loop;
    std::unique_ptr<pa_context, ContextFree> context;
    QDeadlineTimer deadline;
};

struct PlayingStream {
    QByteArray processId;
    std::optional<uint32_t> sink;
};

void takeOwnStream(pa_context*, const pa_sink_input_info* info, int last, void* data)
{
    auto* found = static_cast<PlayingStream*>(data);
    if (last != 0 || !info || found->sink)
        return;
    const char* processId = pulse().proplistGets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (processId && found->processId == processId)
        found->sink = info->sink;
}

void takeSinkName(pa_context*, const pa_sink_info* info, int last, void* data)
{
    if (last == 0 && info)
        *static_cast<QString*>(data) = QString::fromUtf8(info->name);
}

void takeDefaultSink(pa_context*, const pa_server_info* info, void* data)
{
    if (info && info->default_sink_name)
        *static_cast<QString*>(data) = QString::fromUtf8(info->default_sink_name);
}

void takeSinkState(pa_context*, const pa_sink_info* info, int last, void* data)
{
    if (last != 0 || !info)
        return;
    OutputSink::State state;
    state.muted = info->mute != 0;
    for (int channel = 0; channel < info->volume.channels; ++channel)
        state.volumes << info->volume.values[channel];
    *static_cast<std::optional<OutputSink::State>*>(data) = state;
}

void takeSuccess(pa_context*, int success, void* data)
{
    *static_cast<bool*>(data) = success != 0;
}

QString quoted(const QString& sink) { return QStringLiteral("\"%1\"").arg(sink); }

} // namespace

QString PulseOutputSink::playingSink()
{
    Connection server;
    PlayingStream own{QByteArray::number(qint64(::getpid())), std::nullopt};
    server.finish(pulse().getSinkInputInfoList(server.get(), takeOwnStream, &own));
    QString name;
    if (own.sink)
        server.finish(pulse().getSinkInfoByIndex(server.get(), *own.sink, takeSinkName, &name));
    // No stream yet, or its sink just went away: the server's default is where the next one goes.
    if (name.isEmpty())
        server.finish(pulse().getServerInfo(server.get(), takeDefaultSink, &name));
    if (name.isEmpty())
        throw AppError(QStringLiteral("the sound server has no output"));
    return name;
}

OutputSink::State PulseOutputSink::state(const QString& sink)
{
    Connection server;
    std::optional<State> found;
    server.finish(pulse().getSinkInfoByName(server.get(), sink.toUtf8().constData(), takeSinkState, &found));
    if (!found)
        throw AppError(QStringLiteral("the sound server has no output %1").arg(quoted(sink)));
    return *found;
}

void PulseOutputSink::setState(const QString& sink, const State& state)
{
    pa_cvolume volume;
    pulse().cvolumeInit(&volume);
    if (state.volumes.isEmpty() || state.volumes.size() > PA_CHANNELS_MAX)
        throw AppError(QStringLiteral("no volume to set on the sound output %1").arg(quoted(sink)));
    volume.channels = uint8_t(state.volumes.size());
    for (int channel = 0; channel < state.volumes.size(); ++channel)
        volume.values[channel] = state.volumes[channel];
    if (!pulse().cvolumeValid(&volume))
        throw AppError(QStringLiteral("a volume out of range for the sound output %1").arg(quoted(sink)));

    Connection server;
    const QByteArray name = sink.toUtf8();
    pa_context* context = server.get();
    bool volumeSet = false;
    bool muteSet = false;
    const auto setVolume = [&] {
        server.finish(pulse().setSinkVolumeByName(context, name.constData(), &volume, takeSuccess, &volumeSet));
    };
    const auto setMute = [&] {
        server.finish(pulse().setSinkMuteByName(context, name.constData(), state.muted, takeSuccess, &muteSet));
    };
    // Muted first or unmuted last, so that no step in between sounds at the wrong volume.
    if (state.muted) {
        setMute();
        setVolume();
    } else {
        setVolume();
        setMute();
    }
    if (!volumeSet || !muteSet)
        throw server.failure(QStringLiteral("the sound output %1 could not be set").arg(quoted(sink)));
}
