#pragma once

#include "output_sink.h"

// The sink over libpulse, which PipeWire's pulse server speaks too. Each call
// opens its own connection to the server that PULSE_SERVER or the client
// configuration names and waits at most a second for it: a missing or hung
// server costs the GUI thread no more than that.
class PulseOutputSink : public OutputSink {
public:
    QString playingSink() override;
    State state(const QString& sink) override;
    void setState(const QString& sink, const State& state) override;
};
