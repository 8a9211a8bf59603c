#pragma once

#include "ini_file.h"
#include "output_volume.h"

#include <QTimer>
#include <optional>

// An output whose level outlives the run, as a sound card's does: the level
// last written is kept in [play] "volume" of the settings file and read back
// at the next start. A burst of writes (a slider drag, a fade) is stored once,
// half a second after the last; a store that fails is not reported.
class KeptOutputVolume : public OutputVolume {
public:
    KeptOutputVolume(OutputVolume& output, const QString& settingsPath);
    ~KeptOutputVolume() override;

    // The level last written; before any write, the kept one, else the output's own.
    quint32 read() const override;
    void write(quint32 packed) override;

    // Stores a pending level now.
    void store();

private:
    OutputVolume& output;
    IniFile settings;
    std::optional<quint32> pending;
    QTimer storeTimer;
};
