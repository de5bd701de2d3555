/*
 * Fires an animator trigger, waits out the state it leads to, then awaits a hook that subclasses
 * may override. Show and Hide share RunTransition and its one cancellation source, so a call in
 * either direction ends the one still waiting. The trigger is set before the wait begins, because
 * the length is read from the state that is current a frame later.
 */
#include "game/Abstract/View.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"

// A plain View in data is a screen with no behaviour of its own (the policy screen).
ENGINE_REGISTER_COMPONENT(Quorvel::Abstract::View)

namespace Quorvel::Abstract {

const int View::ShowState = Engine::Animator::StringToHash("Show");
const int View::HideState = Engine::Animator::StringToHash("Hide");

// The bound reference wins; the fallback lookup is repeated on each call, and the result may be
// null.
Engine::Animator* View::GetAnimator() const {
    if (Engine::Animator* a = _animator.Get()) return a;
    return GetComponent<Engine::Animator>();
}

Engine::Task<> View::Show() {
    Engine::Animator* animator = GetAnimator();
    if (!animator) throw std::logic_error("View \"" + GetSceneObject().Name() + "\" has no animator");
    animator->SetTrigger(ShowState);
    co_await RunTransition(true);
}

Engine::Task<> View::Hide() {
    // Checked first, so an inactive view without an animator completes instead of throwing.
    if (!GetSceneObject().ActiveInHierarchy()) co_return;
    Engine::Animator* animator = GetAnimator();
    if (!animator) throw std::logic_error("View \"" + GetSceneObject().Name() + "\" has no animator");
    animator->SetTrigger(HideState);
    co_await RunTransition(false);
}

Engine::Task<> View::OnShown() { co_return; }

Engine::Task<> View::OnHidden() { co_return; }

Engine::Task<> View::RunTransition(bool show) {
    if (_cts) _cts->Cancel();
    auto cts = std::make_shared<Engine::CancellationTokenSource>();
    _cts = cts;
    Engine::CancellationToken token = cts->Token();
    co_await Engine::NextFrame(token);
    if (!_cts->IsCancellationRequested()) {
        Engine::Animator* animator = GetAnimator();
        // A state of 0.5 s gives a wait of 500 ms; without an animator the length is 0.
        float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.f;
        co_await Engine::Delay(Engine::SecondsToMilliseconds(length), token);
    }
    if (show)
        co_await OnShown();
    else
        co_await OnHidden();
}

void View::OnDestroy() {
    if (_cts) _cts->Cancel();
}

void View::BindFields(Engine::FieldBinder& f) { f.Field("_animator", _animator); }

}  // namespace Quorvel::Abstract
