#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

// The companion's ear for the players it started: each reports on the session
// bus when the launch it was started with is heard (LaunchPlaying).
class PlayingReportWatch : public QObject {
    Q_OBJECT

public:
    // An empty address means the session bus.
    explicit PlayingReportWatch(QString busAddress);

    // False without a bus: no report can come.
    bool listening() const { return subscribed; }
    // `unreported` runs when no report of `commandLine` came within `ms`.
    void expect(const QString& commandLine, int ms, std::function<void()> unreported);

private Q_SLOTS:
    void reported(const QString& commandLine);

private:
    struct Pending {
        std::unique_ptr<QTimer> timer;
        std::function<void()> unreported;
    };
    std::map<QString, Pending> pending;
    bool subscribed = false;
};
