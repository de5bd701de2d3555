#include "engine/Render/RenderContext.h"

#include <cmath>

#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"

namespace Engine {

TextureId RenderContext::SpriteTexture(const Sprite& sprite, Vector2 drawnPixels) {
    return _renderer.SpriteTexture(sprite, drawnPixels);
}

bool RenderContext::IsVisible(const Rect& b) const {
    Rect view = _projection.WorldRect();
    return !(b.XMax() < view.x || b.x > view.XMax() || b.YMax() < view.y || b.y > view.YMax());
}

void RenderContext::DrawSprite(const Sprite& sprite, const Transform::Affine& world, Color color, bool flipX, bool flipY,
                               std::span<const Vector2> uvPolygon) {
    Vector2 size = sprite.WorldSize();
    Vector2 pivot = sprite.Pivot();
    // Local corner of (u, v) = (u - pivot.x) * w, (v - pivot.y) * h.
    auto toBackend = [&](Vector2 uv) {
        Vector3 local{(uv.x - pivot.x) * size.x, (uv.y - pivot.y) * size.y, 0};
        Vector3 w = world.Apply(local);
        return _projection.WorldToBackend({w.x, w.y});
    };
    float ppu = _projection.PixelsPerUnit();
    Vector2 drawn{std::sqrt(world.a * world.a + world.b * world.b) * size.x * ppu,
                  std::sqrt(world.c * world.c + world.d * world.d) * size.y * ppu};
    TextureId texture = SpriteTexture(sprite, drawn);
    if (texture == 0 && _backend.ProducesPixels()) return;  // the raster failed (logged once)

    static const Vector2 quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::span<const Vector2> polygon = uvPolygon.empty() ? std::span<const Vector2>(quad) : uvPolygon;
    if (polygon.size() < 3) return;

    _vertices.clear();
    _indices.clear();
    for (const Vector2& p : polygon) {
        RenderVertex v;
        v.position = toBackend(p);
        SetColor(v, color);
        float tu = flipX ? 1.f - p.x : p.x;
        float tv = flipY ? p.y : 1.f - p.y;  // texture rows run top to bottom
        v.uv = {tu, tv};
        _vertices.push_back(v);
    }
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        _indices.push_back(0);
        _indices.push_back(static_cast<int>(i));
        _indices.push_back(static_cast<int>(i + 1));
    }
    _backend.DrawTriangles(texture, _vertices, _indices);
    ++_drawCalls;
}

void RenderContext::DrawWorldQuad(TextureId texture, const Vector2 (&corners)[4], Color color, Rect uv) {
    Vector2 screen[4];
    // World BL, BR, TR, TL become back-end TL, TR, BR, BL order for DrawScreenQuad.
    screen[0] = _projection.WorldToBackend(corners[3]);
    screen[1] = _projection.WorldToBackend(corners[2]);
    screen[2] = _projection.WorldToBackend(corners[1]);
    screen[3] = _projection.WorldToBackend(corners[0]);
    DrawScreenQuad(texture, screen, color, uv);
}

void RenderContext::DrawScreenQuad(TextureId texture, const Vector2 (&corners)[4], Color color, Rect uv) {
    RenderVertex v[4];
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = corners[i];
        SetColor(v[i], color);
        v[i].uv = uvs[i];
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    _backend.DrawTriangles(texture, v, indices);
    ++_drawCalls;
}

}  // namespace Engine
