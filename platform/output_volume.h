#pragma once

#include <QtGlobal>

// The player's output level as one packed value: the left channel in the low
// 16 bits, the right channel in the high 16 bits, each 0..65535.
class OutputVolume {
public:
    virtual ~OutputVolume() = default;
    virtual quint32 read() const = 0;
    virtual void write(quint32 packed) = 0;
};
