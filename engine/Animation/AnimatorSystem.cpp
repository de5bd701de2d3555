/*
 * Keeps a list of animator pointers it does not own and steps them from a frame loop hook, in the
 * order they were added.
 */
#include "engine/Animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(FrameLoop& loop) : _loop(loop) {
    _hook = _loop.AddHook(FramePhase::Animators, [this] { StepAll(static_cast<float>(_loop.DeltaTime())); });
}
// The hook's lambda captures this, so it must be gone before the object is.
AnimatorSystem::~AnimatorSystem() { _loop.RemoveHook(_hook); }
AnimatorSystem& AnimatorSystem::Current() { return FrameLoop::Current().Service<AnimatorSystem>(); }
void AnimatorSystem::Add(Animator& a) {
    if (std::find(_animators.begin(), _animators.end(), &a) == _animators.end()) _animators.push_back(&a);
}
void AnimatorSystem::Remove(Animator& a) { std::erase(_animators, &a); }
void AnimatorSystem::StepAll(float dt) {
    // Iterates a copy because a step may add or remove animators; one added now first steps on the
    // next call.
    auto snapshot = _animators;
    for (auto* a : snapshot) {
        // An animator disabled by another's clip this frame is skipped.
        if (std::find(_animators.begin(), _animators.end(), a) == _animators.end()) continue;
        try {
            a->Step(dt);
        } catch (const std::exception& e) {
            Log::Exception("Animator", e);
        }
    }
}

}  // namespace Engine
