#pragma once
// The mascot: a small character on the screens' canvas. The component only drives
// its animator's "State", its snores and its own placement; the looks are animator
// and template data.
//
//   State 1  standing on screen (the run-in, when the jump in ends)
//   State 2  running (the run-in, at its start and when it leaves)
//   State 4  asleep (PlaySleepAnimation, the pause screen)
//   State 5  carried off (PlayAbductionAnimation, the defeat screen)
//
// Snoring runs on real time, whatever the pause flag says: the first snore comes on
// the first frame after _snoreDelay seconds have been measured, each later one
// _snoreDelay seconds after the frame of the one before. Snore ends a loop that is
// still running before it starts its own, so two calls never snore twice as often.
// The loop also ends with the component (disabled or destroyed) and with StopSnoring.
//
// RunIntoScreen hands back the hint's run-in as a paused sequence, meant to be put
// into the caller's own sequence (whose ease, pause and kill then apply to it): the
// mascot is anchored at its parent's right edge, jumps in to 3/4 of its width inside
// it, stands, runs off in a puff of smoke and destroys its own object at the very
// end. Its callbacks hold the mascot by Ref, so a killed or outlived run-in never
// touches a destroyed mascot.
#include <memory>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Sequence.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Quorvel::UI::Gameplay {

class PugView : public Engine::Component {
public:
    static const int State;
    static constexpr int StandingState = 1;
    static constexpr int RunningState = 2;
    static constexpr int SleepingState = 4;
    static constexpr int AbductionState = 5;
    // The run-in's arc, in canvas units.
    static constexpr float JumpHeight = 125.f;

    void PlaySleepAnimation();
    void PlayAbductionAnimation();
    void Snore();
    void StopSnoring();
    [[nodiscard]] Engine::Sequence RunIntoScreen();

    // For tests and tools.
    bool IsSnoring() const { return _snoringCts && !_snoringCts->IsCancellationRequested(); }
    Engine::Animator* GetAnimator() const { return _animator.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void OnDisable() override;

private:
    Engine::Task<> SnoreLoop(Engine::CancellationToken token);
    void SetState(int state);

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::AudioClip* _snore = nullptr;
    Engine::Ref<Engine::RectTransform> _body;
    float _snoreDelay = 0;
    float _screenEntranceTime = 0;
    float _waitTime = 0;
    float _disappearTime = 0;
    Engine::Ref<Engine::SceneObject> _smoke;
    std::shared_ptr<Engine::CancellationTokenSource> _snoringCts;
};

}  // namespace Quorvel::UI::Gameplay
