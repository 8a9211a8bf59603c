#include "volume_packing.h"

quint32 packVolume(int position)
{
    const quint32 p = quint32(position);
    return (p << 8) | (p << 24);
}

int unpackVolume(quint32 packed)
{
    return int((packed >> 24) & 0xFF);
}
