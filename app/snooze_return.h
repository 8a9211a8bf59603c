#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// A snoozed task that comes back while this player has no window: the user
// may have logged in since, so a copy of the player is started with the
// desktop's display as it is now; that copy takes over and plays the task in
// a window or, finding no display either, hands the launch back here over
// the bus. With no display to try, or when the copy is not heard of within
// 10 s, the task plays here.
class SnoozeReturn : public QObject {
    Q_OBJECT

public:
    using Play = std::function<void(const QString& commandLine, const QString& title)>;
    // True when a copy was started for the launch.
    using StartCopy = std::function<bool(const QString& commandLine, const QString& title)>;

    SnoozeReturn(Play playHere, StartCopy startCopy);

    void relaunch(const QString& commandLine, const QString& title);
    // The copy answered: it took over, or the launch came back.
    void settled();
    // The copy was not heard of: the task plays here.
    void CopyTimerTimer();

    // Single shot, 10 s; runs while a copy may still take the task.
    QTimer CopyTimer;

private:
    Play playHere;
    StartCopy startCopy;
    QString commandLine;
    QString title;
};

// Starts this program for `commandLine` with the display the user manager
// names now, else its own; false when neither names one, or the start fails.
bool startWindowedCopy(const QString& commandLine, const QString& title);
