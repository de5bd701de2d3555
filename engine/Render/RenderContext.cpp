#include "engine/Render/RenderContext.h"

#include <algorithm>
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

namespace {

// The on-screen direction of the texture's +s and +t for orientation o (see
// Renderer::OrientedSpriteTexture): mirrored along s when o & 4, then turned o & 3
// quarter turns clockwise (y down: (x, y) -> (-y, x)).
void OrientationAxes(int o, Vector2& s, Vector2& t) {
    s = (o & 4) ? Vector2{-1, 0} : Vector2{1, 0};
    t = {0, 1};
    for (int k = 0; k < (o & 3); ++k) {
        s = {-s.y, s.x};
        t = {-t.y, t.x};
    }
}

// The orientation whose axes point along ds and dt, or -1 when they are not axis-aligned.
int OrientationOf(Vector2 ds, Vector2 dt) {
    const float ls = ds.Magnitude(), lt = dt.Magnitude();
    if (ls < 1e-6f || lt < 1e-6f) return -1;
    for (int o = 0; o < 8; ++o) {
        Vector2 s, t;
        OrientationAxes(o, s, t);
        if (Vector2::Dot(ds, s) > ls * 0.99999f && Vector2::Dot(dt, t) > lt * 0.99999f) return o;
    }
    return -1;
}

// A point of the texture (s, t in 0..1, t down) in the unit square of the on-screen
// rectangle, after orientation o.
Vector2 Oriented(int o, Vector2 p) {
    if (o & 4) p.x = 1 - p.x;
    for (int k = 0; k < (o & 3); ++k) p = {1 - p.y, p.x};
    return p;
}

// The polygon's bounds when it is an axis-aligned rectangle (within a hair), else false.
bool AsRectangle(std::span<const Vector2> polygon, Rect& out) {
    if (polygon.size() != 4) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : polygon) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    constexpr float eps = 1e-5f;
    for (auto& p : polygon) {
        bool onX = std::fabs(p.x - x0) < eps || std::fabs(p.x - x1) < eps;
        bool onY = std::fabs(p.y - y0) < eps || std::fabs(p.y - y1) < eps;
        if (!onX || !onY) return false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.width > 0 && out.height > 0;
}

}  // namespace

bool RenderContext::DrawAxisAlignedSprite(const Sprite& sprite, const Vector2 (&corner)[4], Vector2 drawn, Color color,
                                          bool flipX, bool flipY, std::span<const Vector2> uvPolygon) {
    // corner: the back-end points of (u, v) = (0, 0), (1, 0), (1, 1), (0, 1).
    Vector2 du = corner[1] - corner[0], dv = corner[3] - corner[0];
    // Texture s = u (1 - u mirrored), t = 1 - v (v mirrored).
    const int o = OrientationOf(flipX ? du * -1.f : du, flipY ? dv : dv * -1.f);
    if (o < 0) return false;
    Rect uv{0, 0, 1, 1};
    if (!uvPolygon.empty() && !AsRectangle(uvPolygon, uv)) return false;

    // The whole sprite's rectangle on the screen, snapped to whole pixels.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : corner) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const int X0 = int(std::lround(x0)), Y0 = int(std::lround(y0));
    const Vector2Int footprint{int(std::lround(x1)) - X0, int(std::lround(y1)) - Y0};
    if (footprint.x <= 0 || footprint.y <= 0) return true;  // under a pixel: nothing to see

    // The visible part in texture coordinates, then on the screen.
    float s0 = flipX ? 1 - uv.XMax() : uv.x, s1 = flipX ? 1 - uv.x : uv.XMax();
    float t0 = flipY ? uv.y : 1 - uv.YMax(), t1 = flipY ? uv.YMax() : 1 - uv.y;
    Vector2 a = Oriented(o, {s0, t0}), b = Oriented(o, {s1, t1});
    const int px0 = int(std::lround(std::min(a.x, b.x) * float(footprint.x)));
    const int px1 = int(std::lround(std::max(a.x, b.x) * float(footprint.x)));
    const int py0 = int(std::lround(std::min(a.y, b.y) * float(footprint.y)));
    const int py1 = int(std::lround(std::max(a.y, b.y) * float(footprint.y)));
    if (px1 <= px0 || py1 <= py0) return true;

    SpriteDraw draw;
    draw.destination = {float(X0 + px0), float(Y0 + py0), float(px1 - px0), float(py1 - py0)};
    if (_backend.PrefersExactSizeTextures()) {
        // The raster already turned, mirrored and (mostly) tinted: a plain blit.
        Color modulate;
        TextureId texture = _renderer.OrientedSpriteTexture(sprite, footprint, o, color, modulate);
        if (texture == 0) return false;
        draw.texture = texture;
        draw.source = {float(px0) / float(footprint.x), float(py0) / float(footprint.y), float(px1 - px0) / float(footprint.x),
                       float(py1 - py0) / float(footprint.y)};
        draw.tint = modulate;
    } else {
        TextureId texture = SpriteTexture(sprite, drawn);
        if (texture == 0 && _backend.ProducesPixels()) return true;  // the raster failed (logged once)
        draw.texture = texture;
        draw.source = {s0, t0, s1 - s0, t1 - t0};
        draw.quarterTurns = o & 3;
        draw.flipX = (o & 4) != 0;
        draw.tint = color;
    }
    _backend.DrawSprite(draw);
    ++_drawCalls;
    return true;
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
    if (_renderer.AxisAlignedSprites()) {
        const Vector2 corner[4] = {toBackend({0, 0}), toBackend({1, 0}), toBackend({1, 1}), toBackend({0, 1})};
        if (DrawAxisAlignedSprite(sprite, corner, drawn, color, flipX, flipY, uvPolygon)) return;
    }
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
    // An upright rectangle (text, UI images) is a back-end sprite.
    constexpr float eps = 1e-3f;
    if (texture != 0 && _renderer.AxisAlignedSprites() && std::fabs(corners[0].y - corners[1].y) < eps &&
        std::fabs(corners[3].y - corners[2].y) < eps && std::fabs(corners[0].x - corners[3].x) < eps &&
        std::fabs(corners[1].x - corners[2].x) < eps && corners[1].x > corners[0].x && corners[3].y > corners[0].y &&
        uv.width > 0 && uv.height > 0) {
        const float x0 = std::round(corners[0].x), y0 = std::round(corners[0].y);
        const float x1 = std::round(corners[1].x), y1 = std::round(corners[3].y);
        if (x1 <= x0 || y1 <= y0) return;
        SpriteDraw draw;
        draw.texture = texture;
        draw.destination = {x0, y0, x1 - x0, y1 - y0};
        draw.source = uv;
        draw.tint = color;
        _backend.DrawSprite(draw);
        ++_drawCalls;
        return;
    }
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
