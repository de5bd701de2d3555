/*
 * Tests a world point by taking it into the object's local space, where the box is axis-aligned
 * whatever the rotation or scale.
 */
#include "engine/Input/BoxCollider2D.h"

#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D)

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    Vector2 d = local.XY() - _offset;
    // Applied in local units, so its world size grows with the object's scale.
    const float eps = 1e-5f;
    return std::fabs(d.x) <= _size.x * 0.5f + eps && std::fabs(d.y) <= _size.y * 0.5f + eps;
}
void BoxCollider2D::BindFields(FieldBinder& f) {
    Collider2D::BindFields(f);
    f.Field("size", _size);
}

}  // namespace Engine
