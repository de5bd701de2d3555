#pragma once
// What the event system tells pointer handlers (EventSystem.h has the rules).
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Camera;
class SceneObject;

struct PointerEventData {
    int pointerId = 0;            // the touch's finger id
    Vector2 position;             // screen pixels, lower-left origin, now
    Vector2 pressPosition;        // where the press began
    Camera* pressEventCamera = nullptr;   // camera of the pressed canvas; null for overlays
    Ref<SceneObject> pointerPress;        // the object that took the press (click handler)
    Ref<SceneObject> pointerCurrentRaycast;   // topmost raycast target under the pointer now
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
