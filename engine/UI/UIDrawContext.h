#pragma once
// What a Graphic gets while its canvas draws: the renderer's context, the canvas's
// mapping from world to screen, and cached glyph textures.
#include <cstdint>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Render/IRenderBackend.h"
#include "engine/Text/GlyphTextureCache.h"

namespace Engine {

class Canvas;
class FontFace;
class RenderContext;

class UIDrawContext {
public:
    UIDrawContext(RenderContext& render, const Canvas& canvas);

    RenderContext& Render() { return _render; }
    const Canvas& GetCanvas() const { return _canvas; }
    bool ProducesPixels() const;

    // A world point of the canvas tree in back-end pixels (top-left origin).
    Vector2 ToBackend(Vector3 world) const;
    // Back-end pixels per local unit of this transform (its x axis).
    float PixelsPerUnit(const Transform& t) const;
    // A rectangle of the transform's local space; uv (0..1, v down) of the texture.
    void DrawRect(TextureId texture, const Transform& t, const Rect& local, Color color, Rect uv = {0, 0, 1, 1});
    const GlyphTextureCache::Entry& Glyph(const FontFace& face, char32_t codepoint, int pixelSize);

private:
    RenderContext& _render;
    const Canvas& _canvas;
};

}  // namespace Engine
