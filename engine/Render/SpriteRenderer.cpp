/*
 * Places a sprite's quad in the world, culls it and submits it for drawing. Draw computes the
 * world transform once, so the visibility test and the draw call agree on placement. The
 * material's clip rule runs only for sprites that pass that test.
 */
#include "engine/Render/SpriteRenderer.h"

#include <algorithm>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/MaterialClips.h"
#include "engine/Render/RenderContext.h"
#include "engine/Render/Sprite.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer)

namespace {
Rect BoundsOf(const Sprite& sprite, const Transform::Affine& world) {
    Vector2 size = sprite.WorldSize();
    Vector2 pivot = sprite.Pivot();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector2 uv : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        // All four corners are transformed because rotation can make any of them the extreme. Size
        // 2 by 4 with pivot (0.5, 0.5) puts uv (1, 1) at local (1, 2); a quarter turn gives a
        // rectangle 4 wide and 2 high.
        Vector3 p = world.Apply({(uv.x - pivot.x) * size.x, (uv.y - pivot.y) * size.y, 0});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

Rect SpriteRenderer::WorldBounds() const {
    if (!_sprite) return {};
    return BoundsOf(*_sprite, GetTransform().LocalToWorld());
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!_sprite || _color.a <= 0.f) return;
    Transform::Affine world = GetTransform().LocalToWorld();
    if (!context.IsVisible(BoundsOf(*_sprite, world))) return;
    if (const auto* clip = MaterialClips::Find(_material.Name())) {
        auto polygon = (*clip)(_material);
        // An empty polygon draws nothing, rather than falling through to the whole-sprite call.
        if (polygon.empty()) return;
        context.DrawSprite(*_sprite, world, _color, _flipX, _flipY, polygon);
        return;
    }
    context.DrawSprite(*_sprite, world, _color, _flipX, _flipY);
}

void SpriteRenderer::BindFields(FieldBinder& f) {
    SortedRenderer::BindFields(f);
    f.Field("sprite", _sprite);
    f.Field("color", _color);
    f.Field("flipX", _flipX);
    f.Field("flipY", _flipY);
    std::string material = _material.Name();
    f.Field("material", material);
    // The name is written back only when reading, so saving leaves the material untouched.
    if (f.IsReading()) _material.SetName(material);
}

}  // namespace Engine
