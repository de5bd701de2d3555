/*
 * Converts between decibels, linear gain and mixer steps, turning NaN and anything at or below the
 * bottom into silence.
 */
#include "engine/Audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace Engine::Decibels {

float ToLinear(float decibels) {
    if (!(decibels > Silent)) return 0.0f;  // NaN also plays nothing
    // Levels above Max are held to it, so the gain is at most 10.
    return static_cast<float>(std::pow(10.0, std::min(decibels, Max) / 20.0));
}

float FromLinear(float gain) {
    if (!(gain > 0.0f)) return Silent;
    return std::max(Silent, static_cast<float>(20.0 * std::log10(static_cast<double>(gain))));
}

int ToMixerVolume(float gain) {
    if (!(gain > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * 128.0f));
}

}  // namespace Engine::Decibels
