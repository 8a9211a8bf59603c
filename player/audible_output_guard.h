#pragma once

#include "output_sink.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the guard changed on a sink for a playing task: the state to put back
// and the one it set, by which it sees whether the user changed it since.
struct GuardedOutput {
    QString sink;
    OutputSink::State user;   // as the user left it
    OutputSink::State set;    // as the guard set it for the task

    bool operator==(const GuardedOutput&) const = default;
    QVariantMap toMap() const;
    // Nothing when the map holds no complete record.
    static std::optional<GuardedOutput> fromMap(const QVariantMap& map);
};

// A scheduled task rings through a muted or silent output, as an alarm on a
// phone rings through mute: at the launch's start a sink that is muted or
// below an audible floor is unmuted and raised to it, and once the task's
// playing stops (its own stop, Stop, Snooze, the end of the play order, the
// program's end) it is put back as the user left it, unless the user changed
// it meanwhile. `unmute=0` in [play] of auto.ini, read at each launch, turns
// it off. A sound server that cannot be reached means nothing done and a line
// on the standard error.
class AudibleOutputGuard : public QObject {
public:
    // 30 % on the desktop's volume slider (about -31 dB): quiet, but heard in
    // a quiet room, which is where an alarm has to wake someone; a user who
    // keeps the output above it chose a level the task keeps.
    static constexpr quint32 audibleFloor = OutputSink::normalVolume * 30 / 100;

    AudibleOutputGuard(OutputSink& sink, QString settingsFile, QObject* parent = nullptr);
    // The program ends: the output is put back.
    ~AudibleOutputGuard() override;

    // Before the launch's first play, so that its first sound is heard.
    void launchStarting();
    // The launch's first sound: from now on the end of the playing puts the output back.
    void taskSounding();
    // Nothing plays any more, for whatever reason.
    void playingStopped();

    // A sentence for the task's notification on what was done to the output; empty when nothing.
    QString noticeText() const;

    // What is kept for the task that plays (empty when nothing), so that a
    // player process handing the task to another can hand this over too.
    QVariantMap saved() const;
    // The record another process's guard kept, for the task that now plays
    // here; this guard puts the output back when that playing stops.
    void restoreSaved(const QVariantMap& saved);
    // The task went to another process, which puts the output back.
    void forget();

private:
    bool enabled() const;
    bool keptStillSet();
    void makeAudible();
    void putBack();

    OutputSink& sink;
    QString settingsFile;
    std::optional<GuardedOutput> guarded;
    bool sounding = false;
};
