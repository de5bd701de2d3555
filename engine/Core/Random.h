#pragma once
// Random: the game's random source. Seed it in tests for repeatable runs.
#include <cstdint>

namespace Engine::Random {

void Seed(std::uint32_t seed);
// [min, max): the upper bound is excluded; min when max <= min.
int Range(int min, int max);
// [min, max]: both bounds included.
float Range(float min, float max);
// [0, 1], inclusive.
float Value();

}  // namespace Engine::Random
