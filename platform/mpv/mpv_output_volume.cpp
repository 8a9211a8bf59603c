#include "mpv_output_volume.h"

#include "mpv_media_device.h"

#include <cmath>

MpvOutputVolume::MpvOutputVolume(MpvMediaDevice& device)
    : device(device)
{
}

quint32 MpvOutputVolume::read() const
{
    return packedVolume;
}

void MpvOutputVolume::write(quint32 packed)
{
    packedVolume = packed;
    const double left = packed & 0xFFFFu;
    const double right = packed >> 16;
    const double gain = (left + right) / 2.0 / 65535.0;
    // mpv's volume scale is cubic: amplitude = (volume / 100)^3.
    device.setVolume(100.0 * std::cbrt(gain));
}
