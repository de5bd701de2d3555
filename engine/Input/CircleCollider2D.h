#pragma once
// A circle of `radius` around `offset` (local); the radius scales with the larger of
// the object's world scales in x and y, so it stays a circle. JSON fields: "radius",
// "offset".
#include "engine/Input/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    bool OverlapPoint(Vector2 world) const override;
    void BindFields(FieldBinder& f) override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
