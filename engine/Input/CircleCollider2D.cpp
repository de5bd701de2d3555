/*
 * Tests a world point against a circle whose centre follows the whole transform but whose radius
 * takes only a scale.
 */
#include "engine/Input/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D)

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    auto& t = GetTransform();
    Vector3 centre = t.TransformPoint({_offset.x, _offset.y, 0});
    Vector3 scale = t.LossyScale();
    // Mirrored axes count by magnitude: radius 0.5 under scale (-2, 1) gives r = 1, not 0.5.
    float r = _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return (world - centre.XY()).SqrMagnitude() <= r * r + 1e-6f;
}
void CircleCollider2D::BindFields(FieldBinder& f) {
    Collider2D::BindFields(f);
    f.Field("radius", _radius);
}

}  // namespace Engine
