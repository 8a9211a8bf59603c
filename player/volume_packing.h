#pragma once

#include <QtGlobal>

// A volume slider position (0..200) as the packed output value: position x 256 on both channels.
quint32 packVolume(int position);
// The slider position read back from a packed value: the right channel's high byte.
int unpackVolume(quint32 packed);
