#pragma once

#include "output_volume.h"

class MpvMediaDevice;

// The player's own output gain, applied by the media engine; the desktop's
// volume is never touched.
class MpvOutputVolume : public OutputVolume {
public:
    explicit MpvOutputVolume(MpvMediaDevice& device);

    quint32 read() const override;
    // A channel's gain is its value / 65535 as a linear amplitude; the engine
    // has one gain for both, the mean of the two.
    void write(quint32 packed) override;

private:
    MpvMediaDevice& device;
    quint32 packedVolume = 0xFFFFFFFFu;
};
