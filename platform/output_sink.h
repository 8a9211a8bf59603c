#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The sound server's output (its sink) that this process plays on: the
// desktop's own mute and volume, which the player's output level sits under.
// Each call throws AppError when the server cannot be reached or does not
// answer within its bound.
class OutputSink {
public:
    // The server's volume scale, the one the desktop's volume sliders show:
    // this is 100 %.
    static constexpr quint32 normalVolume = 0x10000;

    struct State {
        bool muted = false;
        QList<quint32> volumes;   // one per channel
        bool operator==(const State&) const = default;
    };

    virtual ~OutputSink() = default;
    // The name of the sink this process's stream plays on, else of the
    // server's default sink.
    virtual QString playingSink() = 0;
    virtual State state(const QString& sink) = 0;
    virtual void setState(const QString& sink, const State& state) = 0;
};
