/*
 * Turns keyframed tracks into property changes on scene objects. OnEnable and AddTrack pass tracks
 * through Prepare, which sorts the keys and resolves the property name to a registry entry; Apply
 * then evaluates each resolved track and hands the result to the entry's setter. Evaluate depends
 * on that preparation: its binary search needs sorted keys, and without an entry it steps instead
 * of blending.
 */
#include "engine/Animation/AnimationClip.h"

#include <algorithm>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(AnimationClip)

void AnimationKey::BindFields(FieldBinder& f) {
    f.Field("time", time);
    f.Field("value", value);
}

void AnimationTrack::BindFields(FieldBinder& f) {
    f.Field("path", path);
    f.Field("property", property);
    f.Field("keys", keys);
}

AnimationValue AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time || keys.size() == 1) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns above guarantee a key on both sides, so next is never begin or end. With
    // keys at 0, 0.5 and 1, time 0.5 picks 0.5 as prev and 1 as next.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    if (!entry || entry->interpolation == AnimationProperties::Interpolation::Step) return prev->value;
    float span = next->time - prev->time;
    float t = span > 0 ? (time - prev->time) / span : 1.f;
    AnimationValue out;
    std::size_t n = std::max(prev->value.numbers.size(), next->value.numbers.size());
    out.numbers.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A number missing from one key is borrowed from the other, so it stays constant: [1, 1]
        // to [2, 2, 5] holds 5 as its third number.
        float a = prev->value.Number(i, next->value.Number(i));
        float b = next->value.Number(i, a);
        out.numbers[i] = a + (b - a) * t;
    }
    return out;
}

void AnimationClip::BindFields(FieldBinder& f) {
    f.Field("length", _length);
    f.Field("tracks", _tracks);
}

void AnimationClip::Prepare(AnimationTrack& track) const {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    track.entry = AnimationProperties::Find(track.property);
    if (!track.entry) Log::Error("{}: tracks: unknown animated property '{}'", Id(), track.property);
}

void AnimationClip::OnEnable() {
    for (auto& t : _tracks) Prepare(t);
}

void AnimationClip::AddTrack(AnimationTrack track) {
    Prepare(track);
    _tracks.push_back(std::move(track));
}

void AnimationClip::Apply(SceneObject& root, float time) const {
    for (auto& track : _tracks) {
        if (!track.entry) continue;
        SceneObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        track.entry->setter(*target, track.Evaluate(time));
    }
}

}  // namespace Engine
