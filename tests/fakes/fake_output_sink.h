#pragma once

#include "app_error.h"
#include "output_sink.h"

#include <QMap>
#include <QStringList>

// Sinks by name, as the test sets them; every change is recorded.
class FakeOutputSink : public OutputSink {
public:
    QMap<QString, State> sinks;
    QString playing = QStringLiteral("speakers");
    bool unreachable = false;   // every call fails, as with no sound server
    QStringList sets;           // "<sink> muted|on <volume>,<volume>..."

    QString playingSink() override
    {
        reach();
        return playing;
    }
    State state(const QString& sink) override
    {
        reach();
        if (!sinks.contains(sink))
            throw AppError(QStringLiteral("no output %1").arg(sink));
        return sinks.value(sink);
    }
    void setState(const QString& sink, const State& state) override
    {
        reach();
        sets << described(sink, state);
        sinks[sink] = state;
    }

    static QString described(const QString& sink, const State& state)
    {
        QStringList volumes;
        for (quint32 volume : state.volumes)
            volumes << QString::number(volume);
        return QStringLiteral("%1 %2 %3").arg(sink, state.muted ? "muted" : "on", volumes.join(','));
    }

private:
    void reach() const
    {
        if (unreachable)
            throw AppError(QStringLiteral("cannot reach the sound server: Connection refused"));
    }
};
