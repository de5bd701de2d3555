#pragma once
// Transform: the placement of a SceneObject. Every object has exactly one; it is not a
// component. Local values are relative to the parent; world values compose the
// parents' translation, rotation about z and scale (x and y as a 2D affine map, z on
// its own). The hierarchy itself (parent, ordered children) belongs to the object;
// the transform forwards to it.
#include <cstddef>

#include "engine/Core/Math.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Vector3 Position() const;  // world
    void SetPosition(Vector3 world);

    // Degrees about z, counter-clockwise.
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degreesAboutZ) { _localRotation = degreesAboutZ; }
    float Rotation() const;  // world: the sum of the rotations up the chain
    void SetRotation(float degrees);

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    // The product of the scales up the chain (exact without skew).
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Direction only: rotation and scale, no translation.
    Vector3 TransformVector(Vector3 local) const;

    Transform* Parent() const;
    // Moves the object under parent (nullptr: a root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept; otherwise
    // the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t i) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // The world map x' = a*x + c*y + tx, y' = b*x + d*y + ty, z' = sz*z + tz.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
        Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
        Affine operator*(const Affine& o) const;  // this after o
        Affine Inverse() const;
    };
    Affine LocalToWorld() const;

private:
    Affine LocalMatrix() const;

    SceneObject& _owner;
    Vector3 _localPosition{};
    float _localRotation = 0;
    Vector3 _localScale = Vector3::One();
};

}  // namespace Engine
