#pragma once
// Picking of 2D colliders under a world point. The colliders that are active and
// enabled live in a FrameLoop service.
//
// "Topmost" is the one nearest to the camera: the smallest world z (cameras look
// along +z); among equal z, the one enabled last (objects created later are drawn on
// top in equal sorting, and cells under a fresh overlay are covered by it).
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Math.h"

namespace Engine {

class Collider2D;

class Physics2DWorld {
public:
    explicit Physics2DWorld(FrameLoop&) {}
    static Physics2DWorld& Current();

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    const std::vector<Collider2D*>& Colliders() const { return _colliders; }

private:
    std::vector<Collider2D*> _colliders;  // in the order they were enabled
};

namespace Physics2D {
// The topmost collider containing the point, or nullptr.
Collider2D* OverlapPoint(Vector2 point);
// Every collider containing the point, topmost first.
std::vector<Collider2D*> OverlapPointAll(Vector2 point);
}  // namespace Physics2D

}  // namespace Engine
