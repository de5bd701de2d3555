/*
 * Computes world placement on demand by combining local values up the parent chain, so a query
 * costs one step per ancestor. The x and y axes share a 2x2 matrix and an offset, while z has its
 * own scale and offset. Setters convert world values to local ones through the parent. SetParent
 * moves ownership first, then restores placement, then refreshes active state.
 */
#include "engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

// The product applies o first, then this: a parent at x = 10 with scale 2 and a child at x = 3
// give tx = 2 * 3 + 10 = 16.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    Affine r;
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the plane; map everything onto the origin of it.
        r.a = r.b = r.c = r.d = 0;
    } else {
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
    }
    // The offset is undone with the inverted matrix: scale 2 and tx = 10 give r.a = 0.5 and r.tx =
    // -5, which takes 16 back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = std::fabs(sz) < 1e-12f ? 0.f : 1.f / sz;
    r.tz = -r.sz * tz;
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    float rad = _localRotation * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    // Scales first, then rotates; (a, b) is where the local x axis lands. At 90 degrees with an x
    // scale of 2 it is (0, 2).
    m.a = cs * _localScale.x;
    m.b = sn * _localScale.x;
    m.c = -sn * _localScale.y;
    m.d = cs * _localScale.y;
    m.tx = _localPosition.x;
    m.ty = _localPosition.y;
    m.sz = _localScale.z;
    m.tz = _localPosition.z;
    return m;
}

Transform::Affine Transform::LocalToWorld() const {
    Affine m = LocalMatrix();
    for (SceneObject* p = _owner.Parent(); p; p = p->Parent()) m = p->GetTransform().LocalMatrix() * m;
    return m;
}

Vector3 Transform::Position() const {
    if (!_owner.Parent()) return _localPosition;
    return _owner.Parent()->GetTransform().TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 world) {
    _localPosition = _owner.Parent() ? _owner.Parent()->GetTransform().InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 270 on the parent and 180 here give 450.
float Transform::Rotation() const {
    float r = _localRotation;
    for (SceneObject* p = _owner.Parent(); p; p = p->Parent()) r += p->GetTransform()._localRotation;
    return r;
}

void Transform::SetRotation(float degrees) {
    _localRotation = _owner.Parent() ? degrees - _owner.Parent()->GetTransform().Rotation() : degrees;
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it only
// approximates the world scale.
Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (SceneObject* p = _owner.Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->GetTransform()._localScale);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }

Vector3 Transform::TransformVector(Vector3 local) const {
    Affine m = LocalToWorld();
    // Without offsets the matrix turns and scales a direction but does not move it.
    m.tx = m.ty = m.tz = 0;
    return m.Apply(local);
}

Transform* Transform::Parent() const { return _owner.Parent() ? &_owner.Parent()->GetTransform() : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* newParent = parent ? &parent->GetSceneObject() : nullptr;
    if (newParent == _owner.Parent()) return;
    // Starts at newParent itself, so parenting an object to itself is caught too; a loop would
    // leave objects owning each other.
    for (SceneObject* p = newParent; p; p = p->Parent())
        if (p == &_owner) throw std::invalid_argument("parent: an object cannot become a child of itself or of its descendants");

    // Read before detaching, since these values and the scene are found through the old parent
    // chain.
    Vector3 worldPosition = Position();
    float worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    Scene* scene = _owner.GetScene();
    if (!_owner.Parent() && !scene) throw std::logic_error("SetParent on an object that is not in a scene");
    auto owned = _owner.DetachFromOwner();
    if (newParent) {
        // Linked by hand because AttachChild would refresh the object, and so run callbacks,
        // before its placement is restored.
        newParent->_children.push_back(std::move(owned));
        _owner._parent = newParent;
    } else {
        scene->_roots.push_back(std::move(owned));
        _owner._scene = scene;
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 ps = newParent ? newParent->GetTransform().LossyScale() : Vector3::One();
        // A zero parent scale cannot be divided out, so the world scale is used as it is: 6 under
        // 2 gives 3, but 6 under 0 stays 6.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    ObjectRuntime::Current().RefreshActive(_owner);
}

std::size_t Transform::ChildCount() const { return _owner.ChildCount(); }

Transform& Transform::GetChild(std::size_t i) const { return _owner.Child(i).GetTransform(); }

std::size_t Transform::SiblingIndex() const {
    auto& list = _owner.SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &_owner) return i;
    return 0;
}

// The index is the final position, counted after removal: moving A to 2 in A, B, C gives B, C, A.
// Larger values are clamped to the end.
void Transform::SetSiblingIndex(std::size_t index) {
    auto& list = _owner.SiblingList();
    std::size_t from = SiblingIndex();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(_owner.SiblingList().size() - 1); }

}  // namespace Engine
