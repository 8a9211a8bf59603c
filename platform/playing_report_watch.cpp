#include "playing_report_watch.h"

#include "player_bus.h"
#include "session_bus.h"

PlayingReportWatch::PlayingReportWatch(QString busAddress)
{
    QDBusConnection bus = sessionBusAt(busAddress, "corvala-launch");
    subscribed = bus.isConnected()
        && bus.connect(QString(), PlayerBus::objectPath, PlayerBus::interfaceName, QStringLiteral("LaunchPlaying"),
                       this, SLOT(reported(QString)));
}

void PlayingReportWatch::expect(const QString& commandLine, int ms, std::function<void()> unreported)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, commandLine] {
        const auto found = pending.find(commandLine);
        if (found == pending.end())
            return;
        const std::function<void()> call = std::move(found->second.unreported);
        // The timer that calls this is let go only after it returns.
        found->second.timer.release()->deleteLater();
        pending.erase(found);
        call();
    });
    timer->start(ms);
    pending[commandLine] = {std::move(timer), std::move(unreported)};
}

void PlayingReportWatch::reported(const QString& commandLine)
{
    pending.erase(PlayerBus::fromBusText(commandLine));
}
