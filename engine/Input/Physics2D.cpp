/*
 * Answers point queries by testing every listed collider in turn. Colliders enter and leave the
 * list through their enable and disable callbacks; it holds plain pointers and owns none of them.
 * OverlapPoint takes the front of OverlapPointAll, so both share one ordering.
 */
#include "engine/Input/Physics2D.h"

#include <algorithm>
#include <utility>

#include "engine/Core/SceneObject.h"
#include "engine/Input/Collider2D.h"

namespace Engine {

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
    // Stability keeps the reverse enable order among equal z: A (z -1), B (z 0), C (z 0) come out
    // as A, C, B.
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
