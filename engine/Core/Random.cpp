/*
 * Draws all numbers from one process-wide generator, created and seeded from the system on first
 * use.
 */
#include "engine/Core/Random.h"

#include <random>

namespace Engine::Random {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Seed(std::uint32_t seed) { Generator().seed(seed); }

int Range(int min, int max) {
    // This also keeps max - 1 from overflowing when max is the lowest int.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Value() {
    auto& g = Generator();
    // Goes through double, as float cannot hold every 32-bit draw.
    return static_cast<float>(static_cast<double>(g() - g.min()) / static_cast<double>(g.max() - g.min()));
}

float Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding must not step outside the bounds.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v > min ? min : (v < max ? max : v);
}

}  // namespace Engine::Random
