#pragma once
// What the renderer needs from a graphics back end. Two exist: SdlRenderBackend
// (window + SDL_Renderer, real pixels, also under SDL_VIDEODRIVER=offscreen with the
// software renderer) and NullRenderBackend (no pixels; counts what it is asked to do).
//
// Textures are straight-alpha RGBA images uploaded once (a back end may keep them in
// the window's own pixel format). They are drawn two ways:
//   - DrawSprite: an axis-aligned textured rectangle, turned by quarter turns, mirrored
//     and tinted (SDL_RenderCopy / SDL_RenderCopyEx in the SDL back end: a blit on the
//     software renderer when the source is drawn at its own size, unturned and
//     untinted; a textured quad on a GPU). Every sprite the game draws today.
//   - DrawTriangles: triangle lists (SDL_RenderGeometry), for free rotation and clipped
//     partial shapes without shaders.
// Texture 0 means "no texture" (solid colour).
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/Core/Math.h"
#include "engine/Render/PixelImage.h"
#include "engine/Render/RenderVertex.h"

namespace Engine {

using TextureId = std::uint32_t;

// One axis-aligned sprite. The texture's `source` part is laid on a rectangle, mirrored
// (flipX / flipY, in the texture's own axes), then turned `quarterTurns` × 90° clockwise
// on the screen about the rectangle's centre; `destination` is where it ends up (back-end
// pixels, top-left origin; callers give whole pixels), so for odd quarter turns the
// unturned rectangle has destination's width and height swapped.
struct SpriteDraw {
    TextureId texture = 0;
    Rect destination;
    Rect source{0, 0, 1, 1};  // texture coordinates 0..1, v down
    int quarterTurns = 0;     // 0..3
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::White();
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // Output size in pixels (the drawable size: high-DPI pixels, not window points).
    virtual Vector2Int OutputSize() const = 0;
    // False for back ends that draw nothing; the renderer then skips rasterising.
    virtual bool ProducesPixels() const = 0;
    // True when textures drawn at exactly their own pixel size are much cheaper than
    // scaled ones (SDL's software renderer blits them); the renderer then rasterises
    // sprites at the drawn size itself (see Renderer.h).
    virtual bool PrefersExactSizeTextures() const { return false; }

    virtual TextureId CreateTexture(const PixelImage& image) = 0;
    virtual void UpdateTexture(TextureId id, const PixelImage& image) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    virtual void BeginFrame(Color clear) = 0;
    // `indices` may be empty (then every three vertices make a triangle).
    virtual void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices = {}) = 0;
    virtual void DrawSprite(const SpriteDraw& sprite) = 0;
    // Draw only inside this rectangle (back-end pixels); an empty rect clears the clip.
    virtual void SetClip(const Rect& clip) = 0;
    virtual void EndFrame() = 0;  // presents

    // The pixels of the frame drawn last (before EndFrame presents them, or after).
    virtual bool ReadPixels(PixelImage& out) = 0;
    // Writes the frame drawn last as a PNG; false (and a logged error) on failure.
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
};

}  // namespace Engine
