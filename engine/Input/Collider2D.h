#pragma once
// 2D colliders for picking: the tag is the object's. A collider takes part while it is
// active and enabled. Physics2D (Physics2D.h) finds the topmost one under a point.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class FieldBinder;

class Collider2D : public Component {
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // Whether a world point lies inside (edges included).
    virtual bool OverlapPoint(Vector2 world) const = 0;

    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Vector2 _offset;
};

}  // namespace Engine
