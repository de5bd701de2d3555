#pragma once
// The animators of a run (a FrameLoop service): steps every enabled Animator in
// FramePhase::Animators, in the order they were enabled.
#include <vector>

#include "engine/Core/FrameLoop.h"

namespace Engine {

class Animator;

class AnimatorSystem {
public:
    explicit AnimatorSystem(FrameLoop& loop);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    static AnimatorSystem& Current();
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void StepAll(float deltaTime);

private:
    FrameLoop& _loop;
    FrameLoop::HookId _hook;
    std::vector<Animator*> _animators;
};

}  // namespace Engine
