#include "pulse_output_sink.h"

#include "app_error.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/volume.h>

#include <QDeadlineTimer>

#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The longest one call holds the GUI thread when the server hangs.
constexpr int answerTimeoutMs = 1000;

struct LoopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextFree {
    void operator()(pa_context* context) const
    {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct OperationUnref {
    void operator()(pa_operation* operation) const { pa_operation_unref(operation); }
};

// One connection to the server; every wait on it ends at one deadline.
class Connection {
public:
    Connection() : loop(pa_mainloop_new()), deadline(answerTimeoutMs)
    {
        if (!loop)
            throw AppError(QStringLiteral("the sound server's client could not be started"));
        context.reset(pa_context_new(pa_mainloop_get_api(loop.get()), "corvala"));
        if (!context)
            throw AppError(QStringLiteral("the sound server's client could not be started"));
        if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            throw failure(QStringLiteral("cannot reach the sound server"));
        waitUntil([this] { return pa_context_get_state(context.get()) == PA_CONTEXT_READY; });
    }

    pa_context* get() const { return context.get(); }

    // Runs the loop until the operation is over.
    void finish(pa_operation* started)
    {
        if (!started)
            throw failure(QStringLiteral("the sound server refused a request"));
        const std::unique_ptr<pa_operation, OperationUnref> operation(started);
        waitUntil([&operation] { return pa_operation_get_state(operation.get()) != PA_OPERATION_RUNNING; });
    }

    AppError failure(const QString& what) const
    {
        const QString reason = QString::fromUtf8(pa_strerror(pa_context_errno(context.get())));
        return AppError(QStringLiteral("%1: %2").arg(what, reason));
    }

private:
    template <typename Done>
    void waitUntil(Done done)
    {
        while (!done()) {
            const pa_context_state_t state = pa_context_get_state(context.get());
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                throw failure(QStringLiteral("cannot reach the sound server"));
            if (deadline.hasExpired())
                throw AppError(QStringLiteral("the sound server did not answer within %1 ms").arg(answerTimeoutMs));
            const int remainingUs = int(deadline.remainingTime()) * 1000;
            if (pa_mainloop_prepare(loop.get(), remainingUs) < 0 || pa_mainloop_poll(loop.get()) < 0
                || pa_mainloop_dispatch(loop.get()) < 0)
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
    const char* processId = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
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
    server.finish(pa_context_get_sink_input_info_list(server.get(), takeOwnStream, &own));
    QString name;
    if (own.sink)
        server.finish(pa_context_get_sink_info_by_index(server.get(), *own.sink, takeSinkName, &name));
    // No stream yet, or its sink just went away: the server's default is where the next one goes.
    if (name.isEmpty())
        server.finish(pa_context_get_server_info(server.get(), takeDefaultSink, &name));
    if (name.isEmpty())
        throw AppError(QStringLiteral("the sound server has no output"));
    return name;
}

OutputSink::State PulseOutputSink::state(const QString& sink)
{
    Connection server;
    std::optional<State> found;
    server.finish(pa_context_get_sink_info_by_name(server.get(), sink.toUtf8().constData(), takeSinkState, &found));
    if (!found)
        throw AppError(QStringLiteral("the sound server has no output %1").arg(quoted(sink)));
    return *found;
}

void PulseOutputSink::setState(const QString& sink, const State& state)
{
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    if (state.volumes.isEmpty() || state.volumes.size() > PA_CHANNELS_MAX)
        throw AppError(QStringLiteral("no volume to set on the sound output %1").arg(quoted(sink)));
    volume.channels = uint8_t(state.volumes.size());
    for (int channel = 0; channel < state.volumes.size(); ++channel)
        volume.values[channel] = state.volumes[channel];
    if (!pa_cvolume_valid(&volume))
        throw AppError(QStringLiteral("a volume out of range for the sound output %1").arg(quoted(sink)));

    Connection server;
    const QByteArray name = sink.toUtf8();
    pa_context* context = server.get();
    bool volumeSet = false;
    bool muteSet = false;
    const auto setVolume = [&] {
        server.finish(pa_context_set_sink_volume_by_name(context, name.constData(), &volume, takeSuccess, &volumeSet));
    };
    const auto setMute = [&] {
        server.finish(pa_context_set_sink_mute_by_name(context, name.constData(), state.muted, takeSuccess, &muteSet));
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
