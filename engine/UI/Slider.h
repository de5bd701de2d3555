#pragma once
// Slider: a value between minValue and maxValue shown by a fill rect (its anchors
// span from the left to the value's fraction of the way) and, when set, a handle
// (its anchors both at that fraction). Pressing or dragging on an interactable
// slider sets the value from the pointer's position along the slider's rect.
//
// JSON fields: "value", "minValue", "maxValue", "wholeNumbers", "interactable",
// "fillRect", "handleRect".
#include "engine/Core/Component.h"
#include "engine/Rx/Observable.h"
#include "engine/Rx/Subject.h"
#include "engine/UI/PointerEventData.h"

namespace Engine {

class RectTransform;

class Slider : public Component, public IPointerDownHandler {
public:
    float Value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); publishes OnValueChanged when it changes.
    void SetValue(float v);
    // Sets the value without publishing.
    void SetValueWithoutNotify(float v);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float minValue, float maxValue);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(_minValue + (_maxValue - _minValue) * t); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* r) { _fillRect = r; UpdateVisuals(); }
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* r) { _handleRect = r; UpdateVisuals(); }

    Observable<float> OnValueChanged() const { return _changed.AsObservable(); }

    void OnPointerDown(const PointerEventData& eventData) override;
    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override { UpdateVisuals(); }
    void Update() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromScreen(Vector2 screen);

    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    bool _interactable = true;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Subject<float> _changed;
    int _dragPointer = -1;
};

}  // namespace Engine
