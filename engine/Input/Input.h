#pragma once
// Static read access to this frame's touch snapshot (TouchInput.h has the rules).
#include <cstddef>

#include "engine/Input/Touch.h"

namespace Engine::Input {

int TouchCount();
// Throws std::out_of_range when i is not below TouchCount().
Touch GetTouch(int i);

}  // namespace Engine::Input
