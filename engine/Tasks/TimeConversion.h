#pragma once
// The two roundings the game uses for waits, kept apart on purpose:
//   SecondsToMilliseconds: the product seconds * 1000 computed in 32-bit float, then
//     rounded to the nearest whole number with halves to the even neighbour
//     (0.0005 s -> 0 ms, 0.0015 s -> 2 ms, 0.0025 s -> 2 ms);
//   TimeSpanFromSeconds: seconds * 1000 in double, rounded with halves away from zero
//     (0.0025 s -> 3 ms).
#include <chrono>

namespace Engine {

int SecondsToMilliseconds(float seconds);
std::chrono::milliseconds TimeSpanFromSeconds(double seconds);

}  // namespace Engine
