#pragma once
// Materials that draw only part of a sprite. The game registers, by material name, a
// rule that turns a renderer's material (its properties) into the visible part of the
// sprite: a convex polygon in the sprite's own (u, v), 0..1 with v up, counter-
// clockwise; empty draws nothing, the whole unit square draws all. SpriteRenderer asks
// the rule of its material's name each time it draws; a name with no rule (the default
// "Sprite" among them) draws the whole sprite.
//
// Rules are registered once, before the first frame (a static initialiser of the
// module that owns the material); registering a name again replaces its rule.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine {

class Material;

class MaterialClips {
public:
    using Rule = std::function<std::vector<Vector2>(const Material&)>;

    static void Register(std::string materialName, Rule rule);
    // The rule of this material name, or null.
    static const Rule* Find(std::string_view materialName);

    // Clips a convex polygon to the half-plane dot(normal, p) >= offset (a helper for
    // rules). Repeated corners are dropped; fewer than three left gives empty.
    static std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& polygon, Vector2 normal, float offset);
};

}  // namespace Engine
