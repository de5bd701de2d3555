#pragma once
// Tweens of sprite renderers, on the tween library: each targets the renderer (so
// Tweens::KillTarget(&renderer) stops it) and is killed silently once the renderer
// is destroyed.
//
//   Tweens::Fade(renderer, 0.f, 0.25);                       // alpha
//   Tweens::ColorTo(renderer, {1, 0, 0, 1}, 0.5);            // whole colour
//   Tweens::MaterialFloat(renderer, "_Amount", 1.f, 0.3);    // a material float
#include <string_view>

#include "engine/Core/Math.h"
#include "engine/Tweens/Tween.h"

namespace Engine {

class SpriteRenderer;

namespace Tweens {

Tween Fade(SpriteRenderer& renderer, float endAlpha, double duration);
Tween ColorTo(SpriteRenderer& renderer, Color endColor, double duration);
Tween MaterialFloat(SpriteRenderer& renderer, std::string_view property, float endValue, double duration);

}  // namespace Tweens
}  // namespace Engine
