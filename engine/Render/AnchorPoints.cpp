/*
 * Finds a character's points by name with a linear search over the bound list, reading the
 * position from the live object at each call.
 */
#include "engine/Render/AnchorPoints.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(AnchorPoints)

void AnchorPoints::Anchor::BindFields(FieldBinder& f) {
    f.Field("name", name);
    f.Field("point", point);
}

void AnchorPoints::BindFields(FieldBinder& f) { f.Field("anchors", _anchors); }

// An entry whose object is gone is passed over, so a later live entry of the same name still
// counts. GetAnchorPosition uses the same test, so it finds a point exactly when this returns
// true.
bool AnchorPoints::Has(std::string_view name) const {
    for (const auto& a : _anchors)
        if (a.name == name && a.point) return true;
    return false;
}

Vector3 AnchorPoints::GetAnchorPosition(std::string_view name) const {
    for (const auto& a : _anchors)
        if (a.name == name && a.point) return a.point->GetTransform().Position();
    throw std::out_of_range("no anchor point '" + std::string(name) + "' on " + GetSceneObject().Name());
}

}  // namespace Engine
