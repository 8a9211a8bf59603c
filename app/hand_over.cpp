#include "hand_over.h"

#include "audible_output_guard.h"
#include "auto_close_panel.h"

#include "launch_command_line.h"
#include "mpris_service.h"
#include "player.h"
#include "player_launch.h"
#include "playlist.h"
#include "t_form_list.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Only a value of the type sent counts: text where a number belongs is not 0.
template <typename T>
T valueOf(const QVariantMap& map, const char* key, T fallback = T())
{
    const QVariant value = map.value(QString::fromLatin1(key));
    if (value.metaType() == QMetaType::fromType<T>())
        return value.value<T>();
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // D-Bus may bring an int as another width.
        const int id = value.metaType().id();
        if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::ULongLong)
            return T(value.toLongLong());
    }
    return fallback;
}

}

QVariantMap PlayingHandOver::toMap() const
{
    QVariantMap map{
        {QStringLiteral("entry"), entry},
        // Names go on the bus as its UTF-8 strings can carry them.
        {QStringLiteral("file"), PlayerBus::toBusText(file)},
        {QStringLiteral("position"), positionMs},
        {QStringLiteral("playing"), playing},
        {QStringLiteral("paused"), paused},
        {QStringLiteral("chime"), chime},
        {QStringLiteral("volume"), volume},
        {QStringLiteral("mute"), mute},
        {QStringLiteral("launch"), PlayerBus::toBusText(launch)},
        {QStringLiteral("title"), title},
        {QStringLiteral("launchStarted"), launchStarted},
        {QStringLiteral("fading"), progress.fading},
        {QStringLiteral("stopping"), progress.stopping},
        {QStringLiteral("stopCount"), progress.stopCount},
        {QStringLiteral("takenAt"), takenAtMs},
    };
    // As text: D-Bus would bring a nested map back as a raw argument.
    if (!output.isEmpty())
        map.insert(QStringLiteral("output"),
                   QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(output)).toJson(QJsonDocument::Compact)));
    if (countdown) {
        map.insert(QStringLiteral("countdownNotice"), countdown->noticeSeconds);
        map.insert(QStringLiteral("countdownTotal"), countdown->totalSeconds);
        map.insert(QStringLiteral("countdownCounted"), countdown->counted);
        map.insert(QStringLiteral("countdownAction"), countdown->action);
    }
    if (snooze) {
        map.insert(QStringLiteral("snoozeLaunch"), PlayerBus::toBusText(snooze->commandLine));
        map.insert(QStringLiteral("snoozeTitle"), snooze->title);
        map.insert(QStringLiteral("snoozeRemaining"), snooze->remainingMs);
    }
    return map;
}

PlayingHandOver PlayingHandOver::fromMap(const QVariantMap& map)
{
    PlayingHandOver h;
    h.entry = valueOf<int>(map, "entry", -1);
    h.file = PlayerBus::fromBusText(valueOf<QString>(map, "file"));
    h.positionMs = valueOf<qint64>(map, "position");
    h.playing = valueOf<bool>(map, "playing");
    h.paused = valueOf<bool>(map, "paused");
    h.chime = valueOf<bool>(map, "chime");
    h.volume = valueOf<int>(map, "volume");
    h.mute = valueOf<bool>(map, "mute");
    h.launch = PlayerBus::fromBusText(valueOf<QString>(map, "launch"));
    h.title = valueOf<QString>(map, "title");
    h.launchStarted = valueOf<bool>(map, "launchStarted");
    h.progress = {valueOf<bool>(map, "fading"), valueOf<bool>(map, "stopping"), valueOf<int>(map, "stopCount", -1)};
    h.takenAtMs = valueOf<qint64>(map, "takenAt");
    h.output = QJsonDocument::fromJson(valueOf<QString>(map, "output").toUtf8()).object().toVariantMap();
    if (map.contains(QStringLiteral("countdownTotal")))
        h.countdown = AutoClosePage::LaunchCountdown{valueOf<int>(map, "countdownNotice"),
                                                     valueOf<int>(map, "countdownTotal"),
                                                     valueOf<int>(map, "countdownCounted"),
                                                     valueOf<int>(map, "countdownAction", -1)};
    if (map.contains(QStringLiteral("snoozeLaunch")))
        h.snooze = TaskPlayingNotice::Snooze{PlayerBus::fromBusText(valueOf<QString>(map, "snoozeLaunch")), valueOf<QString>(map, "snoozeTitle"),
                                             valueOf<int>(map, "snoozeRemaining")};
    return h;
}

PlayingHandOver captureHandOver(HandOverParts parts)
{
    const Player& player = parts.player;
    PlayingHandOver h;
    const MediaMode mode = player.mode();
    h.chime = player.chimePlaying();
    h.playing = !h.chime && (mode == MediaMode::Playing || mode == MediaMode::Paused);
    h.paused = mode == MediaMode::Paused;
    h.entry = player.playlist().pathIndex();
    h.file = player.fileName();
    h.positionMs = player.position();
    h.volume = player.volume();
    h.mute = player.muted();
    if (const std::optional<LaunchParameters>& launch = parts.launch.sequence().parameters()) {
        h.launch = buildLaunchCommandLine(*launch);
        h.title = parts.taskTitle;
        h.launchStarted = !parts.launch.startTimer.isActive();
        h.progress = parts.launch.sequence().progress();
    }
    if (const AutoClosePanel* panel = parts.list.autoClosePage())
        h.countdown = panel->page().launchCountdown();
    h.snooze = parts.notice.waitingSnooze();
    h.output = parts.output.saved();
    h.takenAtMs = QDateTime::currentMSecsSinceEpoch();
    return h;
}

namespace {

void resumePlaying(const PlayingHandOver& h, Player& player)
{
    player.setVolumePosition(h.volume);
    player.setMute(h.mute);
    if (h.chime) {
        player.playChime();
        return;
    }
    if (!h.playing || player.playlist().paths().value(h.entry) != h.file)
        return;
    // The giver played on while this player started.
    const qint64 since = h.paused ? 0 : std::max<qint64>(QDateTime::currentMSecsSinceEpoch() - h.takenAtMs, 0);
    player.playFrom(h.entry, h.positionMs + since);
    if (h.paused)
        player.pause();
}

}

void resumeHandOver(const PlayingHandOver& h, HandOverParts parts, bool ownLaunch)
{
    if (h.snooze)
        parts.notice.resumeSnooze(*h.snooze);
    // A launch of its own finds the output as the giver set it and keeps what the user had.
    parts.output.restoreSaved(h.output);
    if (ownLaunch)
        return;
    resumePlaying(h, parts.player);
    if (h.launch.isEmpty() || !isLaunchCommandLine(h.launch))
        return;
    parts.taskTitle = h.title;
    const LaunchParameters launch = parseLaunchCommandLine(h.launch);
    if (!h.launchStarted) {
        parts.launch.sequence().replace(launch);
        parts.launch.sequence().arm();
        return;
    }
    parts.launch.sequence().resume(launch, h.progress);
    if (h.countdown)
        parts.list.autoClosePage()->resumeLaunchCountdown(*h.countdown);
    // Its notice, sleep lock and report, as at its first sound.
    emit parts.launch.taskPlaying(launch.playlist);
}

// A copy that can show windows takes over from a running player that has
// none: what it plays comes here, and the bus name with it.
std::optional<PlayerBus::HandOver> takeOverWindowlessPlayer(PlayerBusService& launches)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")
        || PlayerBus::runningPlayerHasWindow() != std::optional<bool>(false))
        return std::nullopt;
    QString reason;
    std::optional<PlayerBus::HandOver> handOver = PlayerBus::takeOverRunningPlayer(reason);
    if (!handOver) {
        std::fprintf(stderr, "corvala: the player without a window did not hand over: %s\n", qPrintable(reason));
        return std::nullopt;
    }
    if (!launches.claimWithin(3000)) {
        std::fputs("corvala: the player without a window handed over, but its bus name stays taken\n", stderr);
        PlayerBus::quitGiver(handOver->giver);
        return std::nullopt;
    }
    std::fputs("corvala: takes over from the player without a window\n", stderr);
    return handOver;
}

// The giver of a hand-over plays on until this player is heard: at once when
// it goes on with the same clip, at the first sound of a launch of its own.
void quitGiverOnceHeard(PlayerLaunch& launch, const PlayerBus::HandOver& handOver, bool ownLaunch)
{
    const QString giver = handOver.giver;
    if (!ownLaunch) {
        PlayerBus::quitGiver(giver);
        return;
    }
    auto quit = std::make_shared<std::function<void()>>();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *quit = [giver, connection] {
        if (!*connection)
            return;
        QObject::disconnect(*connection);
        *connection = {};
        PlayerBus::quitGiver(giver);
    };
    *connection = QObject::connect(&launch, &PlayerLaunch::taskPlaying, &launch, [quit] { (*quit)(); });
    QTimer::singleShot(10000, &launch, [quit] { (*quit)(); });
}

// A player that handed over ends when the taker says it is heard; a taker
// that never says so leaves it playing, with the bus name again when it is free.
void endAfterHandOver(PlayerBusService& launches, MprisService& mpris)
{
    QObject::connect(&launches, &PlayerBusService::quitAsked, &launches, [] { QCoreApplication::quit(); });
    QObject::connect(&launches, &PlayerBusService::handedOver, &launches, [&launches, &mpris] {
        mpris.unregister();
        QTimer::singleShot(15000, &launches, [&launches, &mpris] {
            if (!launches.reclaim()) {
                QCoreApplication::quit();
                return;
            }
            std::fputs("corvala: the player that took over was not heard: this one goes on\n", stderr);
            mpris.registerOn();
        });
    });
}
