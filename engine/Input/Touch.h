#pragma once
// One finger as seen in one frame's snapshot (see Input.h for the phase rules).
#include "engine/Core/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

struct Touch {
    int fingerId = 0;            // small and stable while the finger is down: the lowest free id
    Vector2 position;            // pixels, lower-left origin
    Vector2 deltaPosition;       // since the previous frame's snapshot
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
