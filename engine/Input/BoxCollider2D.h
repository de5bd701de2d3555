#pragma once
// A rectangle of `size` centred on `offset` in the object's local space, so it turns and
// scales with the object. JSON fields: "size", "offset".
#include "engine/Input/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    bool OverlapPoint(Vector2 world) const override;
    void BindFields(FieldBinder& f) override;

private:
    Vector2 _size{1, 1};
};

}  // namespace Engine
