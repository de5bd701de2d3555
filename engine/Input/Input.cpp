/*
 * Reads the current loop's TouchInput directly, so results change when its next BeginFrame
 * rebuilds the snapshot.
 */
#include "engine/Input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/Input/TouchInput.h"

namespace Engine {

namespace Input {
int TouchCount() { return static_cast<int>(TouchInput::Current().Touches().size()); }
Touch GetTouch(int i) {
    const auto& touches = TouchInput::Current().Touches();
    // Compared as int, so a negative index is caught before the cast.
    if (i < 0 || i >= static_cast<int>(touches.size())) throw std::out_of_range("Input::GetTouch: index " + std::to_string(i) + " is not below TouchCount()");
    return touches[static_cast<std::size_t>(i)];
}
}  // namespace Input

}  // namespace Engine
