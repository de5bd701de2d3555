#pragma once
// Button: clicks from the event system (EventSystem.h) or from code (Click).
//
// A click reaches, in the order they were added, the listeners (AddListener), the
// subscribers of OnClickAsObservable and the waiters of OnClickAsync: each is one
// entry of the same list. A button that is not interactable (its own flag, or a
// canvas group above it that is not interactable, or the button disabled) ignores
// presses and clicks; it still covers what lies below it.
//
// Colour tint: the target graphic (the Image on the same object unless set) is
// multiplied by normalColor, pressedColor while a pointer holds it down, or
// disabledColor while it is not interactable, each frame and at every press.
//
// A pointer click that the button takes is first raised on the event system's
// ButtonClicks (a click from code is not).
//
// JSON fields: "interactable", "targetGraphic", "normalColor", "pressedColor",
// "disabledColor".
#include <functional>
#include <memory>

#include "engine/Core/CallbackList.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Component.h"
#include "engine/Rx/Observable.h"
#include "engine/Rx/Unit.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/PointerEventData.h"

namespace Engine {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    using ListenerId = CallbackList<>::Token;

    Button();

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Interactable, enabled and allowed by every canvas group above.
    bool IsInteractable() const;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    std::size_t ListenerCount() const { return _clicks->Count(); }

    // A stream of this button's clicks; it may outlive the button (it then ends silent).
    Observable<Unit> OnClickAsObservable() const;
    // Completes at the next click; cancelled with the token.
    Task<> OnClickAsync(CancellationToken token = {});

    // A click from code: ignored, like a pointer click, when not interactable.
    void Click();

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    bool IsPressed() const { return _pressCount > 0; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyTint();

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    int _pressCount = 0;
    std::shared_ptr<CallbackList<>> _clicks;
};

}  // namespace Engine
