/*
 * Builds ready-made tweens for transforms and for getter/setter pairs, and passes the global
 * controls on to the current TweenManager. The factories start from To, then shape the resulting
 * ValueTweenCore with an interpolator (jumps, paths) or a startup hook (paths, shortest rotation).
 * The transform overloads also bind the tween to the scene object through Targeted. Start values
 * are read when a tween first runs, so whatever depends on them is worked out in the hooks, not in
 * the factories.
 */
#include "engine/Tweens/Tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace Engine::Tweens {
namespace {

// Adds a parabolic hop in y to a straight move. Eased progress is cut into `jumps` equal parts,
// and each part rises to `height` halfway and returns to the line: with two jumps, e = 0.25 gives
// frac = 0.5 and the full height, while e = 0.5 gives frac = 0 and a landing.
template <class V>
Tween MakeJump(std::function<V()> getter, std::function<void(const V&)> setter, V endValue, float height, int jumps,
               double duration) {
    // Checked before To is called, so a bad count throws without a tween having been made.
    if (jumps < 1) throw std::invalid_argument("jumps");
    auto tween = To<V>(std::move(getter), std::move(setter), endValue, duration);
    // An unchecked cast: it relies on To<V> creating a ValueTweenCore<V>.
    auto core = std::static_pointer_cast<Detail::ValueTweenCore<V>>(tween.Core());
    core->SetInterpolator([height, jumps](const V& start, const V& end, float e) {
        V v = start + (end - start) * e;
        // Only the hop is clamped. With an ease that overshoots, the straight part still runs past
        // the end while the hop stays at zero.
        float f = std::clamp(e, 0.f, 1.f) * float(jumps);
        float frac = f - std::floor(f);
        if (e >= 1.f) frac = 0;
        v.y += height * 4.f * frac * (1.f - frac);
        return v;
    });
    return tween;
}

// Arc-length table of a path, built when the tween starts.
struct PathData {
    PathType type;
    int resolution;
    // For CubicBezier these come in groups of three: the segment's end point first, then its two
    // control points.
    std::vector<Vector3> waypoints;
    std::vector<Vector3> samples;   // points along the path
    std::vector<float> distances;   // distance from the start to each sample

    static Vector3 Bezier(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p3, float u) {
        float v = 1 - u;
        return p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + p3 * (u * u * u);
    }

    // Clears the tables first, so building again leaves no old samples. Both lists grow together
    // and stay the same length. For a linear path from (0,0,0) through (3,0,0) and (3,4,0), the
    // distances become 0, 3 and 7.
    void Build(Vector3 start) {
        samples.clear();
        distances.clear();
        samples.push_back(start);
        distances.push_back(0);
        Vector3 prev = start;
        const std::size_t step = type == PathType::CubicBezier ? 3 : 1;
        for (std::size_t i = 0; i + step <= waypoints.size(); i += step) {
            Vector3 end = waypoints[i];
            if (type == PathType::Linear) {
                Add(end);
            } else {
                Vector3 c1 = waypoints[i + 1], c2 = waypoints[i + 2];
                // Starts at k = 1 because the segment's first point is already the last sample; k
                // = resolution gives u = 1, the end point itself.
                for (int k = 1; k <= resolution; ++k) Add(Bezier(prev, c1, c2, end, float(k) / float(resolution)));
            }
            prev = end;
        }
    }
    void Add(Vector3 p) {
        // The distance has to be taken before p is pushed, while samples.back() is still the
        // previous point.
        distances.push_back(distances.back() + Vector3::Distance(samples.back(), p));
        samples.push_back(p);
    }

    // Finds the point at a fraction of the path's length, so equal steps of e cover equal
    // distances however the waypoints are spaced. With distances 0, 3 and 7, e = 0.5 gives d =
    // 3.5, which lies 0.125 of the way from sample 1 to sample 2. Progress outside 0..1 stays at
    // the path's ends.
    Vector3 At(float e) const {
        if (samples.size() < 2) return samples.empty() ? Vector3{} : samples.front();
        float total = distances.back();
        // Every sample coincides here, so there is no length to divide up.
        if (total <= 0) return samples.back();
        float d = std::clamp(e, 0.f, 1.f) * total;
        // The first distance is 0 and d is not negative, so the search lands past index 0 and lo
        // cannot underflow. At d = total it returns end(), which the min brings back to the last
        // sample.
        auto it = std::upper_bound(distances.begin(), distances.end(), d);
        std::size_t hi = std::min<std::size_t>(std::size_t(it - distances.begin()), samples.size() - 1);
        std::size_t lo = hi - 1;
        float span = distances[hi] - distances[lo];
        // Repeated points give a span of zero; u = 0 avoids the division.
        float u = span > 0 ? (d - distances[lo]) / span : 0;
        return Vector3::Lerp(samples[lo], samples[hi], u);
    }
};

Tween MakePath(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
               std::vector<Vector3> waypoints, double duration, PathType type, int resolution) {
    if (waypoints.empty()) throw std::invalid_argument("waypoints");
    if (type == PathType::CubicBezier && waypoints.size() % 3 != 0)
        throw std::invalid_argument("waypoints: a cubic Bézier path needs three points per segment");
    if (resolution < 1) throw std::invalid_argument("resolution");
    // Both hooks below share this table: the startup hook fills it once the start value is known,
    // and the interpolator reads it afterwards.
    auto data = std::make_shared<PathData>(PathData{type, resolution, std::move(waypoints), {}, {}});
    // The last segment's end point is the first of its three entries, so six waypoints give index
    // 3. It serves as the tween's nominal end value; the positions come from the table.
    Vector3 last = type == PathType::CubicBezier ? data->waypoints[data->waypoints.size() - 3] : data->waypoints.back();
    auto tween = To<Vector3>(std::move(getter), std::move(setter), last, duration);
    auto core = std::static_pointer_cast<Detail::ValueTweenCore<Vector3>>(tween.Core());
    core->SetStartupHook([data](Vector3& start, Vector3&) { data->Build(start); });
    core->SetInterpolator([data](const Vector3&, const Vector3&, float e) { return data->At(e); });
    return tween;
}

// Uses the scene object, not the transform, as target. The manager checks that target before each
// update, so a tween whose object is gone is killed before its raw Transform pointer is used.
Tween Targeted(Tween tween, Transform& transform) {
    tween.SetTarget(static_cast<const Object&>(transform.GetSceneObject()));
    return tween;
}

// In Fast mode the end is moved to the equivalent angle nearest the start: from 350 to 10 degrees
// the difference is 20, so the tween runs to 370 rather than back through 180. Other modes keep
// the end as given.
Tween MakeRotate(std::function<float()> getter, std::function<void(const float&)> setter, float endDegrees,
                 double duration, RotateMode mode) {
    auto tween = To<float>(std::move(getter), std::move(setter), endDegrees, duration);
    if (mode == RotateMode::Fast) {
        auto core = std::static_pointer_cast<Detail::ValueTweenCore<float>>(tween.Core());
        // The hook is stored inside the core, so capturing a shared_ptr would make the core own
        // itself.
        std::weak_ptr<Detail::ValueTweenCore<float>> weak = core;
        core->SetStartupHook([weak](float& start, float& end) {
            auto c = weak.lock();
            // `relative` is read at startup because SetRelative may be chained after this factory
            // returns. A relative end is already start + value and keeps its full turns.
            if (c && !c->relative) end = start + Mathf::DeltaAngle(start, end);
        });
    }
    return tween;
}

}  // namespace

Tween Jump(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 endValue,
           float jumpHeight, int jumps, double duration) {
    return MakeJump<Vector3>(std::move(getter), std::move(setter), endValue, jumpHeight, jumps, duration);
}

Tween Jump(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 endValue,
           float jumpHeight, int jumps, double duration) {
    return MakeJump<Vector2>(std::move(getter), std::move(setter), endValue, jumpHeight, jumps, duration);
}

Tween Path(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, std::vector<Vector3> waypoints,
           double duration, PathType type, int resolution) {
    return MakePath(std::move(getter), std::move(setter), std::move(waypoints), duration, type, resolution);
}

// The getter runs at the tween's first update, so the move starts from wherever the transform is
// then, not from its position at this call.
Tween Move(Transform& t, Vector3 endValue, double duration) {
    Transform* p = &t;
    return Targeted(To<Vector3>([p] { return p->Position(); }, [p](const Vector3& v) { p->SetPosition(v); }, endValue, duration), t);
}

Tween LocalMove(Transform& t, Vector3 endValue, double duration) {
    Transform* p = &t;
    return Targeted(
        To<Vector3>([p] { return p->LocalPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, endValue, duration), t);
}

Tween Jump(Transform& t, Vector3 endValue, float jumpHeight, int jumps, double duration) {
    Transform* p = &t;
    return Targeted(MakeJump<Vector3>([p] { return p->Position(); }, [p](const Vector3& v) { p->SetPosition(v); }, endValue,
                                      jumpHeight, jumps, duration),
                    t);
}

Tween LocalJump(Transform& t, Vector3 endValue, float jumpHeight, int jumps, double duration) {
    Transform* p = &t;
    return Targeted(MakeJump<Vector3>([p] { return p->LocalPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); },
                                      endValue, jumpHeight, jumps, duration),
                    t);
}

Tween Scale(Transform& t, Vector3 endValue, double duration) {
    Transform* p = &t;
    return Targeted(
        To<Vector3>([p] { return p->LocalScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, endValue, duration), t);
}

Tween Scale(Transform& t, float endValue, double duration) {
    return Scale(t, Vector3{endValue, endValue, endValue}, duration);
}

Tween Rotate(Transform& t, float endDegrees, double duration, RotateMode mode) {
    Transform* p = &t;
    return Targeted(MakeRotate([p] { return p->Rotation(); }, [p](const float& v) { p->SetRotation(v); }, endDegrees, duration, mode), t);
}

Tween LocalRotate(Transform& t, float endDegrees, double duration, RotateMode mode) {
    Transform* p = &t;
    return Targeted(
        MakeRotate([p] { return p->LocalRotation(); }, [p](const float& v) { p->SetLocalRotation(v); }, endDegrees, duration, mode), t);
}

Tween Path(Transform& t, std::vector<Vector3> waypoints, double duration, PathType type, int resolution) {
    Transform* p = &t;
    return Targeted(MakePath([p] { return p->Position(); }, [p](const Vector3& v) { p->SetPosition(v); }, std::move(waypoints),
                             duration, type, resolution),
                    t);
}

Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, double duration, PathType type, int resolution) {
    Transform* p = &t;
    return Targeted(MakePath([p] { return p->LocalPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); },
                             std::move(waypoints), duration, type, resolution),
                    t);
}

Sequence CreateSequence() { return Sequence::Create(); }

int KillTarget(const Object* target, bool complete) { return TweenManager::Current().KillTarget(target, complete); }

// Looks up the same scene object pointer that Targeted stores, since the manager matches targets
// by address.
int KillTarget(const Transform& transform, bool complete) {
    return KillTarget(static_cast<const Object*>(&transform.GetSceneObject()), complete);
}

void SetDefaultEase(Ease ease) { TweenManager::Current().SetDefaultEase(ease); }
Ease DefaultEase() { return TweenManager::Current().DefaultEase(); }
// Paused tweens count, as do completed ones with auto-kill off; nested ones do not.
std::size_t ActiveCount() { return TweenManager::Current().ActiveCount(); }
// The manager walks a copy of its list, so tweens made by callbacks during the kill survive it.
void KillAll(bool complete) { TweenManager::Current().KillAll(complete); }

}  // namespace Engine::Tweens
