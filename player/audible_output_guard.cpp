#include "audible_output_guard.h"

#include "app_error.h"
#include "ini_file.h"

#include <QVariantList>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// PipeWire keeps a volume as a float, so what is read back may be a step off
// what was set; a user's own change (a key press) is larger.
constexpr qint64 sameVolumeTolerance = OutputSink::normalVolume / 100;

quint32 loudest(const OutputSink::State& state)
{
    return state.volumes.isEmpty() ? 0 : *std::max_element(state.volumes.begin(), state.volumes.end());
}

bool belowFloor(const OutputSink::State& state) { return loudest(state) < AudibleOutputGuard::audibleFloor; }

int percent(quint32 volume) { return qRound(volume * 100.0 / OutputSink::normalVolume); }

QString described(const OutputSink::State& state)
{
    const QString level = QStringLiteral("at %1 %").arg(percent(loudest(state)));
    return state.muted ? QStringLiteral("muted ") + level : level;
}

bool sameState(const OutputSink::State& a, const OutputSink::State& b)
{
    if (a.muted != b.muted || a.volumes.size() != b.volumes.size())
        return false;
    for (qsizetype channel = 0; channel < a.volumes.size(); ++channel)
        if (std::abs(qint64(a.volumes[channel]) - qint64(b.volumes[channel])) > sameVolumeTolerance)
            return false;
    return true;
}

// Unmuted, and every channel at the floor when even the loudest is below it;
// nothing when the task is heard as it is.
std::optional<OutputSink::State> audibleState(const OutputSink::State& user)
{
    if (!user.muted && !belowFloor(user))
        return std::nullopt;
    OutputSink::State set = user;
    set.muted = false;
    if (belowFloor(user))
        set.volumes.fill(AudibleOutputGuard::audibleFloor);
    return set;
}

QVariantList volumeList(const QList<quint32>& volumes)
{
    QVariantList list;
    for (quint32 volume : volumes)
        list << QVariant::fromValue(uint(volume));
    return list;
}

std::optional<QList<quint32>> volumesFrom(const QVariant& value)
{
    if (!value.canConvert<QVariantList>())
        return std::nullopt;
    QList<quint32> volumes;
    for (const QVariant& item : value.toList()) {
        bool ok = false;
        const uint volume = item.toUInt(&ok);
        if (!ok)
            return std::nullopt;
        volumes << volume;
    }
    if (volumes.isEmpty())
        return std::nullopt;
    return volumes;
}

} // namespace

QVariantMap GuardedOutput::toMap() const
{
    return {{QStringLiteral("sink"), sink},
            {QStringLiteral("userMuted"), user.muted},
            {QStringLiteral("userVolumes"), volumeList(user.volumes)},
            {QStringLiteral("setMuted"), set.muted},
            {QStringLiteral("setVolumes"), volumeList(set.volumes)}};
}

std::optional<GuardedOutput> GuardedOutput::fromMap(const QVariantMap& map)
{
    const QString sink = map.value(QStringLiteral("sink")).toString();
    const std::optional<QList<quint32>> userVolumes = volumesFrom(map.value(QStringLiteral("userVolumes")));
    const std::optional<QList<quint32>> setVolumes = volumesFrom(map.value(QStringLiteral("setVolumes")));
    if (sink.isEmpty() || !userVolumes || !setVolumes || !map.contains(QStringLiteral("userMuted"))
        || !map.contains(QStringLiteral("setMuted")))
        return std::nullopt;
    return GuardedOutput{sink,
                         {map.value(QStringLiteral("userMuted")).toBool(), *userVolumes},
                         {map.value(QStringLiteral("setMuted")).toBool(), *setVolumes}};
}

AudibleOutputGuard::AudibleOutputGuard(OutputSink& sink, QString settingsFile, QObject* parent)
    : QObject(parent), sink(sink), settingsFile(std::move(settingsFile))
{
}

AudibleOutputGuard::~AudibleOutputGuard() { putBack(); }

// Only "0" turns it off: the default is on.
bool AudibleOutputGuard::enabled() const
{
    return IniFile(settingsFile).readString(QStringLiteral("play"), QStringLiteral("unmute"), QStringLiteral("1"))
           != QLatin1String("0");
}

void AudibleOutputGuard::launchStarting()
{
    sounding = false;
    if (!enabled())
        return;
    // A record kept from a task taken over, or from a launch that never
    // sounded, still holds what the user left: it stays while the output is as set.
    if (guarded && keptStillSet())
        return;
    guarded.reset();
    makeAudible();
}

void AudibleOutputGuard::taskSounding() { sounding = true; }

// A launch stops what plays before its first sound (a clip that cannot be
// opened, then the chime): only the end of a task that sounded puts the output back.
void AudibleOutputGuard::playingStopped()
{
    if (sounding)
        putBack();
}

QString AudibleOutputGuard::noticeText() const
{
    if (!guarded)
        return {};
    const bool unmuted = guarded->user.muted && !guarded->set.muted;
    const bool raised = loudest(guarded->set) > loudest(guarded->user);
    if (unmuted && raised)
        return QStringLiteral("The sound output was unmuted and turned up for it.");
    if (unmuted)
        return QStringLiteral("The sound output was unmuted for it.");
    return QStringLiteral("The sound output was turned up for it.");
}

QVariantMap AudibleOutputGuard::saved() const { return guarded ? guarded->toMap() : QVariantMap(); }

void AudibleOutputGuard::restoreSaved(const QVariantMap& saved)
{
    guarded = GuardedOutput::fromMap(saved);
    sounding = guarded.has_value();
    if (!guarded && !saved.isEmpty())
        qWarning("corvala: the sound output handed over with the task could not be read; it is left as it is");
}

void AudibleOutputGuard::forget()
{
    guarded.reset();
    sounding = false;
}

bool AudibleOutputGuard::keptStillSet()
{
    try {
        return sameState(sink.state(guarded->sink), guarded->set);
    } catch (const AppError& error) {
        qWarning("corvala: the sound output \"%s\" could not be read: %s", qPrintable(guarded->sink),
                 qPrintable(error.message()));
        return false;
    }
}

void AudibleOutputGuard::makeAudible()
{
    try {
        const QString name = sink.playingSink();
        const OutputSink::State user = sink.state(name);
        const std::optional<OutputSink::State> set = audibleState(user);
        if (!set)
            return;
        sink.setState(name, *set);
        guarded = GuardedOutput{name, user, *set};
        qWarning("corvala: the sound output \"%s\" was %s: now %s for the scheduled task", qPrintable(name),
                 qPrintable(described(user)), qPrintable(described(*set)));
    } catch (const AppError& error) {
        qWarning("corvala: the sound output could not be made audible for the scheduled task: %s",
                 qPrintable(error.message()));
    }
}

void AudibleOutputGuard::putBack()
{
    sounding = false;
    if (!guarded)
        return;
    const GuardedOutput kept = *std::exchange(guarded, std::nullopt);
    try {
        const OutputSink::State now = sink.state(kept.sink);
        if (!sameState(now, kept.set)) {
            qWarning("corvala: the sound output \"%s\" was changed while the scheduled task played; it stays %s",
                     qPrintable(kept.sink), qPrintable(described(now)));
            return;
        }
        sink.setState(kept.sink, kept.user);
        qWarning("corvala: the sound output \"%s\" is put back as it was, %s", qPrintable(kept.sink),
                 qPrintable(described(kept.user)));
    } catch (const AppError& error) {
        qWarning("corvala: the sound output \"%s\" could not be put back: %s", qPrintable(kept.sink),
                 qPrintable(error.message()));
    }
}
