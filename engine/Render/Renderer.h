#pragma once
// Renderer (a FrameLoop service, Renderer::Current()): draws the frame in
// FramePhase::Render.
//
// Each frame:
//   1. the world draw list is built: the active scene's and the persistent scene's
//      objects are walked depth-first (inactive subtrees skipped) and every enabled
//      SortedRenderer is added with its key, then sorted (DrawList.h, SortedRenderer.h);
//   2. each enabled camera, lowest depth first, draws the list (the first camera
//      clears the frame with its background colour; with no camera the frame is
//      cleared black and no world is drawn);
//   3. the overlay drawers run, lowest sort order first (ties: the order they were
//      added), with a context whose projection is the main camera's. This is the
//      extension point for screen-space drawing: the UI toolkit adds one drawer per
//      canvas, so canvases draw after the world in sort order;
//   4. the back end presents the frame.
//
// Sprites are rasterised lazily: the first time a sprite is drawn at a size, its SVG is
// rasterised at the smallest size step (powers of 2^(1/4) of its natural size, at
// most 2048 pixels a side) not below the drawn size, and the texture is kept for the
// run; bitmaps are uploaded once. The null back end (the default until SetBackend)
// skips rasterising altogether. A back end that prefers exact sizes (SDL's software
// renderer, which blits unscaled textures several times faster than it scales them)
// gets rasters at the drawn size in whole pixels instead: at most 8 sizes per sprite
// are kept (the least recently used goes), and at most 8 new ones are made per frame;
// beyond that the size step's raster is drawn scaled.
//
// Axis-aligned sprites on such a back end are drawn from a second level of that cache:
// the exact raster turned by quarter turns, mirrored and tinted, so that drawing it is a
// plain alpha blit (no scaling, turning or colour modulation). Per size of a sprite at
// most 32 such variants are kept (least recently used goes) and at most 64 made per
// frame. A tint gets a variant of its own only when the same tint is asked for in two
// frames in a row; a tint that changes every frame (a fade, a pulse) is drawn from the
// untinted variant with colour modulation instead, so animations never grow the cache.
//
// The pixels a variant is made from are kept only while variants are being made: a
// raster that has made none for 120 frames gives its pixels back (and is rasterised
// again, within the per-frame limit, should it need a new variant).
//
// SetAxisAlignedSprites(false) draws every sprite through triangles as before this
// cache existed: the reference that tests compare the sprite path with.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Math.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/IRenderBackend.h"
#include "engine/Render/SortingLayers.h"

namespace Engine {

class Camera;
class RenderContext;
class SceneObject;
class Sprite;

class Renderer {
public:
    explicit Renderer(FrameLoop& loop);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer& Current();

    // Replaces the back end (the renderer owns it); cached textures are dropped.
    void SetBackend(std::unique_ptr<IRenderBackend> backend);
    IRenderBackend& Backend() { return *_backend; }
    // The output size in pixels, as of now.
    Vector2Int ScreenSize() const { return _backend->OutputSize(); }

    // Sorting layers; read from <assets root>/settings.json on first use when the
    // asset database has a root.
    SortingLayers& Layers();

    // Cameras register themselves while enabled.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* MainCamera() const;
    const std::vector<Camera*>& Cameras() const { return _cameras; }

    using OverlayDrawer = std::function<void(RenderContext&)>;
    using OverlayId = std::uint64_t;
    OverlayId AddOverlayDrawer(int sortOrder, OverlayDrawer drawer);
    void RemoveOverlayDrawer(OverlayId id);
    void SetOverlaySortOrder(OverlayId id, int sortOrder);

    // Builds the draw list of the current scenes (step 1 above) without drawing.
    const DrawList& BuildDrawList();
    // The list of the last frame drawn (or of the last BuildDrawList).
    const DrawList& LastDrawList() const { return _drawList; }

    // Draws the frame (steps 1 to 4); the Render phase calls it.
    void RenderFrame();
    // Draws the current state now and writes it as a PNG (no present). False, with a
    // logged error, when the back end has no pixels or the file cannot be written.
    bool Screenshot(const std::filesystem::path& file);
    // Draws the current state now (no present) and reads its pixels; false when the
    // back end has none.
    bool ReadFrame(PixelImage& out);

    // Cached sprite texture for a drawn size in pixels (see above).
    TextureId SpriteTexture(const Sprite& sprite, Vector2 drawnPixels);
    // Rasters made so far (for tests and statistics).
    std::size_t RasterCount() const { return _rasterCount; }

    // For a back end that prefers exact sizes: the texture of a sprite drawn as exactly
    // `footprint` pixels on the screen, with `orientation` (0..7: quarter turns
    // clockwise, plus 4 when mirrored along the texture's x first) and `tint` applied.
    // `modulate` is what the back end must still multiply by (white, or the tint when
    // the tint has no variant of its own). 0 when the cache's bounds refuse: the caller
    // then draws another way.
    TextureId OrientedSpriteTexture(const Sprite& sprite, Vector2Int footprint, int orientation, Color tint,
                                    Color& modulate);
    // Variant rasters made so far (for tests and statistics).
    std::size_t VariantCount() const { return _variantCount; }

    // Axis-aligned sprites as back-end sprites (true, the default) or as triangles.
    void SetAxisAlignedSprites(bool on) { _axisAlignedSprites = on; }
    bool AxisAlignedSprites() const { return _axisAlignedSprites; }

    struct Stats {
        int items = 0;      // draw-list entries
        int drawCalls = 0;  // back-end draw calls of the frame
    };
    Stats LastStats() const { return _stats; }

private:
    struct Overlay {
        OverlayId id;
        int sortOrder;
        std::uint64_t sequence;
        OverlayDrawer drawer;
    };
    struct Variant {
        int orientation;
        std::uint32_t tint;  // RGBA bytes
        TextureId texture;
        std::int64_t lastUsed;
    };
    struct TintRequest {
        int orientation;
        std::uint32_t tint;
        std::int64_t frame;
    };
    struct Raster {
        int step;          // size step, or for exact rasters -1
        Vector2Int size;   // exact rasters: their size
        TextureId texture; // exact rasters: made when first asked for (0 until then)
        std::int64_t lastUsed = 0;
        // Exact rasters: the pixels (kept only while variants are being made), their
        // variants, and the tints asked for lately.
        PixelImage pixels;
        std::int64_t lastVariantMade = 0;
        std::vector<Variant> variants;
        std::vector<TintRequest> tintRequests;
    };
    TextureId StepTexture(const Sprite& sprite, std::vector<Raster>& rasters, Vector2 drawnPixels);
    TextureId MakeRaster(const Sprite& sprite, Vector2Int size);
    Raster* ExactRaster(const Sprite& sprite, std::vector<Raster>& rasters, Vector2Int size);
    TextureId MakeVariant(const Sprite& sprite, Raster& raster, int orientation, std::uint32_t tint);
    bool EnsurePixels(const Sprite& sprite, Raster& raster);
    void DropIdlePixels();
    void DestroyRaster(Raster& raster);
    void Walk(SceneObject& object, DrawList::Item& group, int& sequence);
    void Draw(bool present);
    void ClearTextures();

    FrameLoop& _loop;
    FrameLoop::HookId _hook;
    std::unique_ptr<IRenderBackend> _backend;
    SortingLayers _layers;
    std::filesystem::path _layersRoot;
    bool _layersLoaded = false;
    void RefreshLayers();
    std::vector<Camera*> _cameras;
    std::vector<Overlay> _overlays;
    OverlayId _nextOverlay = 1;
    DrawList _drawList;
    std::unordered_map<const Sprite*, std::vector<Raster>> _rasters;
    std::size_t _rasterCount = 0;
    std::int64_t _frame = 0;
    int _exactRastersThisFrame = 0;
    int _variantsThisFrame = 0;
    std::size_t _variantCount = 0;
    bool _axisAlignedSprites = true;
    Stats _stats;
};

}  // namespace Engine
