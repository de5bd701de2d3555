#include "engine/Input/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Input/BoxCollider2D.h"
#include "engine/Input/CircleCollider2D.h"
#include "engine/Input/Physics2D.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D)
ENGINE_REGISTER_COMPONENT(CircleCollider2D)

void Collider2D::OnEnable() { Physics2DWorld::Current().Add(*this); }
void Collider2D::OnDisable() {
    if (FrameLoop::HasCurrent()) Physics2DWorld::Current().Remove(*this);
}
void Collider2D::BindFields(FieldBinder& f) { f.Field("offset", _offset); }

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    Vector2 d = local.XY() - _offset;
    const float eps = 1e-5f;
    return std::fabs(d.x) <= _size.x * 0.5f + eps && std::fabs(d.y) <= _size.y * 0.5f + eps;
}
void BoxCollider2D::BindFields(FieldBinder& f) {
    Collider2D::BindFields(f);
    f.Field("size", _size);
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    auto& t = GetTransform();
    Vector3 centre = t.TransformPoint({_offset.x, _offset.y, 0});
    Vector3 scale = t.LossyScale();
    float r = _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return (world - centre.XY()).SqrMagnitude() <= r * r + 1e-6f;
}
void CircleCollider2D::BindFields(FieldBinder& f) {
    Collider2D::BindFields(f);
    f.Field("radius", _radius);
}

Physics2DWorld& Physics2DWorld::Current() { return FrameLoop::Current().Service<Physics2DWorld>(); }

void Physics2DWorld::Add(Collider2D& c) {
    if (std::find(_colliders.begin(), _colliders.end(), &c) == _colliders.end()) _colliders.push_back(&c);
}
void Physics2DWorld::Remove(Collider2D& c) { std::erase(_colliders, &c); }

namespace Physics2D {

std::vector<Collider2D*> OverlapPointAll(Vector2 point) {
    std::vector<std::pair<float, Collider2D*>> hits;
    const auto& all = Physics2DWorld::Current().Colliders();
    for (auto it = all.rbegin(); it != all.rend(); ++it)  // last enabled first
        if ((*it)->OverlapPoint(point)) hits.push_back({(*it)->GetTransform().Position().z, *it});
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

Collider2D* OverlapPoint(Vector2 point) {
    auto hits = OverlapPointAll(point);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace Physics2D
}  // namespace Engine
