/*
 * Converts seconds to whole milliseconds under two tie-breaking rules, and throws
 * std::out_of_range when the product is infinite or NaN.
 */
#include "engine/Tasks/TimeConversion.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

int SecondsToMilliseconds(float seconds) {
    // volatile keeps the product in single precision whatever the optimiser does.
    volatile float product = seconds * 1000.0f;
    float p = product;
    if (!std::isfinite(p)) throw std::out_of_range("seconds");
    float lower = std::floor(p);
    float diff = p - lower;
    double result = lower;
    // A tie moves up only from an odd lower: 2.5 stays 2, 1.5 becomes 2.
    if (diff > 0.5f || (diff == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) result = lower + 1.0;
    return static_cast<int>(result);
}

std::chrono::milliseconds TimeSpanFromSeconds(double seconds) {
    double ms = seconds * 1000.0;
    if (!std::isfinite(ms)) throw std::out_of_range("seconds");
    // Mirrored by sign, so -2.5 gives ceil(-3.0) = -3.
    double rounded = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    return std::chrono::milliseconds(static_cast<long long>(rounded));
}

}  // namespace Engine
