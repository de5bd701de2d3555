/*
 * Turns pointer input or code calls into a clamped value and shows it through the anchors of the
 * fill and handle. A press records the finger and sets the value, then Update follows that finger
 * through the frame's touches until it ends. Both go through SetFromScreen and SetValue, so
 * dragging publishes only real changes.
 */
#include "engine/UI/Slider.h"

#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Slider)

float Slider::Clamp(float v) const {
    // The bounds are sorted, so a range given from high to low still clamps.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    // Compared after clamping and rounding, so a drag within one whole step publishes nothing.
    if (next == _value) {
        UpdateVisuals();
        return;
    }
    _value = next;
    // The visuals come before the publish, so subscribers find the rects already up to date.
    UpdateVisuals();
    _changed.OnNext(_value);
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    // Clamps the current value to the new range, and publishes if that moves it: 8 in a range of 0
    // to 5 becomes 5.
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as 0.
    if (_maxValue == _minValue) return 0;
    return Mathf::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        fill->SetAnchorMin({0, fill->AnchorMin().y});
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = _handleRect.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

void Slider::SetFromScreen(Vector2 screen) {
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = nullptr;
    // The walk goes on to the top, so the outermost canvas wins.
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) canvas = c;
    if (!rect || !canvas) return;
    Vector3 local = GetTransform().InverseTransformPoint(canvas->ScreenToWorld(screen));
    Engine::Rect r = rect->GetRect();
    if (r.width <= 0) return;
    // Subtracting r.x removes the pivot offset: with r.x -100, width 200 and local x 50 the
    // fraction is 0.75.
    SetNormalizedValue(Mathf::Clamp01((local.x - r.x) / r.width));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!_interactable || !CanvasGroup::GroupsAllowInteraction(GetSceneObject())) return;
    _dragPointer = e.pointerId;
    SetFromScreen(e.position);
}

void Slider::Update() {
    if (_dragPointer < 0) return;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId != _dragPointer) continue;
        if (t.phase == TouchPhase::Moved) SetFromScreen(t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) _dragPointer = -1;
        return;
    }
    // The finger is no longer among the touches, so the drag ends. A press raised from code
    // without a touch ends here too.
    _dragPointer = -1;
}

void Slider::BindFields(FieldBinder& f) {
    f.Field("value", _value);
    f.Field("minValue", _minValue);
    f.Field("maxValue", _maxValue);
    f.Field("wholeNumbers", _wholeNumbers);
    f.Field("interactable", _interactable);
    f.Field("fillRect", _fillRect);
    f.Field("handleRect", _handleRect);
}

}  // namespace Engine
