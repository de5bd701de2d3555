#pragma once
// Tweens of UI elements, on the tween library: each targets the component it moves
// (so Tweens::KillTarget(&group) stops it) and is killed silently once that
// component is destroyed.
//
//   Tweens::AnchorPos(rect, {0, 107}, 0.29);          // anchored position
//   Tweens::AnchorPosY(rect, 54, 0.1);                // one axis
//   Tweens::JumpAnchorPos(rect, {-150, y}, 125, 1, 0.5);   // straight move plus arcs along y
//   Tweens::Fade(image, 1.f, 0.25);  Tweens::Fade(group, 0.f, 0.3);   // alpha
//   Tweens::ColorTo(graphic, color, 0.5);  Tweens::SizeDelta(rect, size, 0.2);
#include "engine/Core/Math.h"
#include "engine/Tweens/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

Tween AnchorPos(RectTransform& rect, Vector2 endValue, double duration);
Tween AnchorPosX(RectTransform& rect, float endValue, double duration);
Tween AnchorPosY(RectTransform& rect, float endValue, double duration);
Tween JumpAnchorPos(RectTransform& rect, Vector2 endValue, float jumpHeight, int jumps, double duration);
Tween SizeDelta(RectTransform& rect, Vector2 endValue, double duration);
Tween Fade(Graphic& graphic, float endAlpha, double duration);
Tween Fade(CanvasGroup& group, float endAlpha, double duration);
Tween ColorTo(Graphic& graphic, Color endColor, double duration);

}  // namespace Tweens
}  // namespace Engine
