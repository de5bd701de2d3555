#pragma once
// What a renderer or an overlay drawer gets while the frame is drawn: the back end,
// the camera pass's projection, and drawing helpers that turn world or screen
// geometry into back-end triangles.
//
// Coordinates: world units with y up; "screen" here means back-end pixels with the
// origin at the top-left (y down), which is what IRenderBackend takes. Use
// Projection().WorldToBackend for world points; UI code that works with lower-left
// screen points converts with y' = ScreenSize().y - y.
#include <span>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Render/IRenderBackend.h"
#include "engine/Render/OrthographicProjection.h"

namespace Engine {

class Renderer;
class Sprite;

class RenderContext {
public:
    RenderContext(Renderer& renderer, IRenderBackend& backend, const OrthographicProjection& projection)
        : _renderer(renderer), _backend(backend), _projection(projection) {}

    IRenderBackend& Backend() { return _backend; }
    Renderer& GetRenderer() { return _renderer; }
    const OrthographicProjection& Projection() const { return _projection; }
    Vector2Int ScreenSize() const { return _projection.screen; }

    // The texture of a sprite drawn at about this many back-end pixels (cached raster).
    TextureId SpriteTexture(const Sprite& sprite, Vector2 drawnPixels);

    // A sprite's quad through a world map (its pivot at the local origin, its world
    // size from the sprite). `uvPolygon`, when given, is the part of the sprite to draw
    // as a convex polygon in the sprite's own (u, v), 0..1 with v up. A sprite whose map
    // is axis-aligned up to quarter turns and mirrors, with no part or a rectangular
    // one, is one back-end sprite (IRenderBackend::DrawSprite) with its rectangle
    // snapped to whole pixels; others go through triangles.
    void DrawSprite(const Sprite& sprite, const Transform::Affine& world, Color color, bool flipX = false,
                    bool flipY = false, std::span<const Vector2> uvPolygon = {});

    // A world-space quad: corners bottom-left, bottom-right, top-right, top-left;
    // `uv` is the part of the texture (0..1, v down) to map onto it. Texture 0: solid.
    void DrawWorldQuad(TextureId texture, const Vector2 (&corners)[4], Color color, Rect uv = {0, 0, 1, 1});

    // A quad in back-end pixels: corners top-left, top-right, bottom-right, bottom-left.
    // An upright rectangle is drawn as one back-end sprite, snapped to whole pixels.
    void DrawScreenQuad(TextureId texture, const Vector2 (&corners)[4], Color color, Rect uv = {0, 0, 1, 1});

    // True when the world rectangle can be seen by this pass (for culling).
    bool IsVisible(const Rect& worldBounds) const;

    // Draw calls and triangles issued through this context, for statistics.
    int DrawCalls() const { return _drawCalls; }

private:
    // The sprite as one back-end sprite when its corners are axis-aligned (quarter turns
    // and mirrors allowed) and its visible part is a rectangle; false when it is not.
    bool DrawAxisAlignedSprite(const Sprite& sprite, const Vector2 (&corner)[4], Vector2 drawn, Color color, bool flipX,
                               bool flipY, std::span<const Vector2> uvPolygon);

    Renderer& _renderer;
    IRenderBackend& _backend;
    OrthographicProjection _projection;
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0;
};

}  // namespace Engine
