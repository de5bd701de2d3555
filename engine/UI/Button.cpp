/*
 * Turns pointer events and calls from code into clicks, and keeps the target graphic's tint in
 * step with the button's state. Listeners, stream subscribers and async waiters share one click
 * list, so Click has a single thing to fire. Presses are counted, and the count together with
 * IsInteractable picks the colour in ApplyTint, which runs on changes and again each frame.
 */
#include "engine/UI/Button.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Button)

Button::Button() : _clicks(std::make_shared<CallbackList<>>()) {}

void Button::SetInteractable(bool v) {
    _interactable = v;
    // Held presses are forgotten here, so making the button interactable again under a resting
    // finger does not show it pressed; the late pointer up then meets the zero check in
    // OnPointerUp.
    if (!v) _pressCount = 0;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(GetSceneObject());
}

Button::ListenerId Button::AddListener(std::function<void()> listener) { return _clicks->Attach(std::move(listener)); }

void Button::RemoveListener(ListenerId id) { _clicks->Detach(id); }

void Button::RemoveAllListeners() { _clicks->Clear(); }

Observable<Unit> Button::OnClickAsObservable() const {
    // The stream holds the list weakly: subscribing after the list is gone gives a Disposable that
    // does nothing, and disposing late is harmless.
    std::weak_ptr<CallbackList<>> weak = _clicks;
    return Observable<Unit>([weak](Observer<Unit> observer) -> Disposable {
        auto list = weak.lock();
        if (!list) return MakeDisposable([] {});
        auto token = list->Attach([observer] { observer.OnNext(Unit{}); });
        return MakeDisposable([weak, token] {
            if (auto l = weak.lock()) l->Detach(token);
        });
    });
}

Task<> Button::OnClickAsync(CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    // One waiter: the click list holds it; the token's callback only looks at it.
    struct Wait {
        TaskCompletionSource<> tcs;
        CancellationRegistration registration;
        ListenerId id = 0;
    };
    auto wait = std::make_shared<Wait>();
    std::weak_ptr<CallbackList<>> list = _clicks;
    // One-shot: the entry drops the token registration first, then detaches itself, then completes
    // the task.
    wait->id = _clicks->Attach([wait, list] {
        wait->registration.Dispose();
        if (auto l = list.lock()) l->Detach(wait->id);
        wait->tcs.TrySetResult();
    });
    // Weak, because Wait owns the registration and a strong capture in its callback would keep
    // Wait alive through itself.
    std::weak_ptr<Wait> weak = wait;
    wait->registration = token.Register([weak, list] {
        if (auto w = weak.lock()) {
            w->tcs.TrySetCanceled();
            if (auto l = list.lock()) l->Detach(w->id);
        }
    });
    return wait->tcs.GetTask();
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A listener that throws ends this click there; the event system logs it.
    auto list = _clicks;
    // The local shared pointer keeps the list alive if a listener destroys this button while it
    // fires.
    list->Fire();
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* g) {
    _targetGraphic = g;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(_disabledColor);
    else if (_pressCount > 0)
        g->SetTint(_pressedColor);
    else
        g->SetTint(_normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    // A count, not a flag: after two fingers down and one up it is 1, and the button still shows
    // pressed.
    ++_pressCount;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (_pressCount > 0) --_pressCount;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Click tests again, because a ButtonClicks subscriber may have made the button
    // non-interactable in between.
    if (IsInteractable()) EventSystem::Current().RaiseButtonClick();
    Click();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    _pressCount = 0;
    // Set directly, since ApplyTint goes by IsInteractable and would pick the disabled colour
    // here.
    if (Graphic* g = TargetGraphic()) g->SetTint(_normalColor);
}

void Button::Update() { ApplyTint(); }

void Button::BindFields(FieldBinder& f) {
    f.Field("interactable", _interactable);
    f.Field("targetGraphic", _targetGraphic);
    f.Field("normalColor", _normalColor);
    f.Field("pressedColor", _pressedColor);
    f.Field("disabledColor", _disabledColor);
}

}  // namespace Engine
