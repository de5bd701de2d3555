/*
 * Drives the mascot in three independent ways: one-off animator states, a cancellable snore loop
 * and a tween sequence that ends in the mascot's own destruction. Each Snore call gets its own
 * cancellation source, kept in _snoringCts, which StopSnoring cancels and IsSnoring reads.
 * RunIntoScreen changes state and anchor at once but leaves the movement to whoever plays the
 * sequence.
 */
#include "game/UI/Gameplay/PugView.h"

#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UITweens.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::PugView)

namespace Quorvel::UI::Gameplay {

// Hashed once at start-up, so SetState need not hash the name on each call.
const int PugView::State = Engine::Animator::StringToHash("State");

void PugView::BindFields(Engine::FieldBinder& f) {
    f.Field("_animator", _animator);
    f.Field("_audioSource", _audioSource);
    f.Field("_snore", _snore);
    f.Field("_body", _body);
    f.Field("_snoreDelay", _snoreDelay);
    f.Field("_screenEntranceTime", _screenEntranceTime);
    f.Field("_waitTime", _waitTime);
    f.Field("_disappearTime", _disappearTime);
    f.Field("_smoke", _smoke);
}

void PugView::SetState(int state) {
    if (auto* animator = _animator.Get()) animator->SetInteger(State, state);
}

void PugView::PlaySleepAnimation() { SetState(SleepingState); }

void PugView::PlayAbductionAnimation() { SetState(AbductionState); }

void PugView::Snore() {
    StopSnoring();
    // Linked to the destroy token as well, so the loop can never outlive the mascot.
    _snoringCts = Engine::CancellationTokenSource::CreateLinked(DestroyCancellationToken(), {});
    SnoreLoop(_snoringCts->Token()).Forget();
}

void PugView::StopSnoring() {
    // The cancelled source is kept, not reset: IsSnoring sees the cancellation, and Snore replaces
    // the source.
    if (_snoringCts) _snoringCts->Cancel();
}

void PugView::OnDisable() { StopSnoring(); }

Engine::Task<> PugView::SnoreLoop(Engine::CancellationToken token) {
    double start = Engine::Time::RealtimeSinceStartup();
    double measured = 0;
    // With a delay of 2 and a start at 10.0, a frame at 12.01 measures 2.01; the next frame snores
    // and counts again from its own time. The restart happens even without a source or clip, so
    // the loop then just runs silently.
    while (true) {
        if (measured >= _snoreDelay) {
            start = Engine::Time::RealtimeSinceStartup();
            if (auto* source = _audioSource.Get(); source && _snore) source->PlayOneShot(*_snore);
        }
        measured = Engine::Time::RealtimeSinceStartup() - start;
        // The only way out of the loop is cancellation of this token.
        co_await Engine::NextFrame(token);
    }
}

Engine::Sequence PugView::RunIntoScreen() {
    SetState(RunningState);
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) throw std::logic_error("PugView \"" + GetSceneObject().Name() + "\" has no RectTransform");
    rect->SetAnchorMin({1, rect->AnchorMin().y});
    const float width = rect->GetRect().width;
    const float y = rect->AnchoredPosition().y;

    Engine::Ref<PugView> self(this);
    Engine::Sequence sequence = Engine::Tweens::CreateSequence();
    sequence.Pause();
    // Measured from the right edge: a width of 200 puts the jump's end at x = -150, at the height
    // the mascot already has.
    sequence.Append(Engine::Tweens::JumpAnchorPos(*rect, {-0.75f * width, y}, JumpHeight, 1, _screenEntranceTime));
    sequence.AppendCallback([self] {
        if (auto* me = self.Get()) me->SetState(StandingState);
    });
    sequence.AppendInterval(_waitTime);
    sequence.AppendCallback([self] {
        if (auto* me = self.Get()) me->SetState(RunningState);
    });
    sequence.AppendCallback([self] {
        if (auto* me = self.Get(); me && me->_smoke) me->_smoke->SetActive(true);
    });
    // The smoke covers the body before it vanishes. With a _disappearTime of 2, the body goes 0.5
    // s after the smoke appears and the object 1.5 s later, so both waits add up to the full time.
    sequence.AppendInterval(0.25f * _disappearTime);
    sequence.AppendCallback([self] {
        if (auto* me = self.Get(); me && me->_body) me->_body->GetSceneObject().SetActive(false);
    });
    sequence.AppendInterval(_disappearTime * 3 * 0.25f);
    sequence.AppendCallback([self] {
        if (auto* me = self.Get()) Engine::Destroy(me->GetSceneObject());
    });
    return sequence;
}

}  // namespace Quorvel::UI::Gameplay
