#pragma once
// A vertex as the back ends take it: position in back-end pixels (top-left origin,
// y down), colour 0..255 (multiplies the texture), texture coordinates 0..1.
// The layout matches SDL_Vertex so the SDL back end passes arrays straight through.
#include <cstdint>

#include "engine/Core/Math.h"

namespace Engine {

struct RenderVertex {
    Vector2 position;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    Vector2 uv;
};

inline std::uint8_t ToByte(float c) { return static_cast<std::uint8_t>(Mathf::Clamp01(c) * 255.f + 0.5f); }
inline void SetColor(RenderVertex& v, Color c) {
    v.r = ToByte(c.r);
    v.g = ToByte(c.g);
    v.b = ToByte(c.b);
    v.a = ToByte(c.a);
}

}  // namespace Engine
