#pragma once

#include <algorithm>

// One step of a fade-in ticked every 10 s: six steps a minute bring the volume
// from 0 to `target` in about `minutes`; never less than 1, so a low target still rises.
inline int fadeInStep(int target, int minutes)
{
    return std::max(1, target / (minutes * 6));
}
