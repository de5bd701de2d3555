#pragma once
// Making tweens. Every tween starts playing at once (see TweenManager.h for when it
// first moves); value tweens use the library's default ease (TweenManager, OutQuad
// unless changed) unless they set their own.
//
//   Tweens::To(getter, setter, end, seconds)   float, double, int, Vector2, Vector3, Color
//   Tweens::Jump(getter, setter, end, height, jumps, seconds)   Vector2 / Vector3: a
//       straight move to `end` plus `jumps` arcs of `height` along y
//   Tweens::Path(getter, setter, waypoints, seconds, type, resolution)   Vector3 path at
//       constant speed (see PathType)
//   Transform tweens, all targeting the transform's scene object (killed silently
//   once it is destroyed): Move, LocalMove, Jump, LocalJump, Scale, Rotate,
//   LocalRotate, Path, LocalPath.
//   Tweens::CreateSequence(), Tweens::KillTarget(target)
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Tweens/Detail/ValueTweenCore.h"
#include "engine/Tweens/Ease.h"
#include "engine/Tweens/Sequence.h"
#include "engine/Tweens/Tween.h"
#include "engine/Tweens/TweenManager.h"

namespace Engine {

class Transform;

// Fast: the shortest way round to the end angle; FastBeyond360: from the start angle
// to the end angle as given, so 720 turns twice (a relative rotation always turns by
// exactly the given amount).
enum class RotateMode { Fast, FastBeyond360 };

// CubicBezier: waypoints in groups of three per segment — the segment's end point,
// then its control point on the start side, then its control point on the end side;
// the first segment starts where the target is when the tween starts. Linear: one
// point per segment. The curve's length is sampled with `resolution` subdivisions per
// segment, so the target moves at even speed along it (before the ease).
enum class PathType { Linear, CubicBezier };

namespace Tweens {

template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(const T&)>> setter,
         T endValue, double duration) {
    auto& manager = TweenManager::Current();
    auto core = std::make_shared<Detail::ValueTweenCore<T>>(std::move(getter), std::move(setter), std::move(endValue),
                                                             duration < 0 ? 0 : duration);
    core->ease = manager.DefaultEase();
    manager.Add(core);
    return Tween(core);
}

Tween Jump(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 endValue,
           float jumpHeight, int jumps, double duration);
Tween Jump(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 endValue,
           float jumpHeight, int jumps, double duration);
Tween Path(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, std::vector<Vector3> waypoints,
           double duration, PathType type = PathType::CubicBezier, int resolution = 10);

Tween Move(Transform& transform, Vector3 endValue, double duration);
Tween LocalMove(Transform& transform, Vector3 endValue, double duration);
Tween Jump(Transform& transform, Vector3 endValue, float jumpHeight, int jumps, double duration);
Tween LocalJump(Transform& transform, Vector3 endValue, float jumpHeight, int jumps, double duration);
Tween Scale(Transform& transform, Vector3 endValue, double duration);
Tween Scale(Transform& transform, float endValue, double duration);
Tween Rotate(Transform& transform, float endDegrees, double duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, float endDegrees, double duration, RotateMode mode = RotateMode::Fast);
Tween Path(Transform& transform, std::vector<Vector3> waypoints, double duration,
           PathType type = PathType::CubicBezier, int resolution = 10);
Tween LocalPath(Transform& transform, std::vector<Vector3> waypoints, double duration,
                PathType type = PathType::CubicBezier, int resolution = 10);

Sequence CreateSequence();

// Kills the top-level tweens with this target (nested ones go with their parent).
int KillTarget(const Object* target, bool complete = false);
int KillTarget(const Transform& transform, bool complete = false);

void SetDefaultEase(Ease ease);
Ease DefaultEase();
std::size_t ActiveCount();
void KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace Engine
