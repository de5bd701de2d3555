#include "engine/UI/Graphic.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

RectTransform& Graphic::Rect() const {
    if (auto* r = GetComponent<RectTransform>()) return *r;
    // UI elements always have a rect; one made in code without it gets the default.
    return GetSceneObject().AddComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    Canvas* found = nullptr;
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::RaycastContains(Vector2 local) const { return Rect().GetRect().Contains(local); }

void Graphic::Awake() { Rect(); }

void Graphic::BindFields(FieldBinder& f) {
    f.Field("color", _color);
    f.Field("raycastTarget", _raycastTarget);
}

}  // namespace Engine
