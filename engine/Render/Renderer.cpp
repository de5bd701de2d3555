/*
 * Turns the scenes into draw calls once a frame and owns the texture cache those calls can draw
 * from. A frame advances the counter, resets the per-frame budgets, rebuilds the sorted list, then
 * runs it once per camera and lastly runs the overlays. Sprite textures are requested either by
 * drawn size or by footprint, orientation and tint; both routes share the sprite's list of
 * rasters, the frame counter and the budgets. Texture ids belong to the back end that made them,
 * so the cache has to be emptied before that back end goes.
 */
#include "engine/Render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/RenderContext.h"
#include "engine/Render/SortedRenderer.h"
#include "engine/Render/SortingGroup.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteLoader.h"

namespace Engine {

namespace {
constexpr int MaxRasterSide = 2048;
constexpr int MaxExactPerSprite = 8;
constexpr int MaxNewExactPerFrame = 8;
constexpr int MaxVariantsPerRaster = 32;
constexpr int MaxNewVariantsPerFrame = 64;
constexpr std::uint32_t WhiteTint = 0xffffffffu;

// Red lands in the top byte and alpha in the lowest, so opaque white packs to WhiteTint and (1,
// 0.5, 0, 1) to 0xff8000ff. Tints that round to the same bytes share one variant.
std::uint32_t PackTint(Color c) {
    return std::uint32_t(ToByte(c.r)) << 24 | std::uint32_t(ToByte(c.g)) << 16 | std::uint32_t(ToByte(c.b)) << 8 |
           std::uint32_t(ToByte(c.a));
}

// The raster turned, mirrored and tinted as `orientation` and `tint` say, at exactly
// `size` (its unturned size; a raster a pixel off, as SDL_image may make, is mapped
// onto it nearest-pixel). Tints multiply as SDL's colour modulation does.
PixelImage Orient(const PixelImage& source, Vector2Int size, int orientation, std::uint32_t tint) {
    const int turns = orientation & 3;
    const bool mirror = (orientation & 4) != 0;
    PixelImage out;
    // An odd number of quarter turns swaps the sides: a 3x2 raster turned once comes out 2x3.
    out.width = turns % 2 ? size.y : size.x;
    out.height = turns % 2 ? size.x : size.y;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const std::uint32_t mod[4] = {tint >> 24, (tint >> 16) & 255, (tint >> 8) & 255, tint & 255};
    for (int t = 0; t < size.y; ++t) {
        // When source and size agree this is simply row t. With 5 source rows for 4 wanted, rows
        // 0, 1, 2 and 3 are taken; the min keeps the index inside the source.
        const int sy = std::min(source.height - 1, t * source.height / size.y);
        for (int s = 0; s < size.x; ++s) {
            const int sx = std::min(source.width - 1, s * source.width / size.x);
            int x = mirror ? size.x - 1 - s : s, y = t, w = size.x, h = size.y;
            // Each pass moves the pixel one turn and swaps the sides it is measured against. In a
            // 3x2 raster (0, 0) goes to x = 2 - 1 - 0 = 1, y = 0: the top left corner becomes the
            // top right. Mirroring was applied to x before the first turn, so the order is mirror,
            // then turn.
            for (int k = 0; k < turns; ++k) {  // a quarter turn clockwise, y down
                int nx = h - 1 - y;
                y = x;
                x = nx;
                std::swap(w, h);
            }
            const std::uint8_t* in = source.At(sx, sy);
            std::uint8_t* o = out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4;
            // Integer division rounds down: 200 under a modulation of 128 gives 100, while 255
            // leaves the channel as it was.
            for (int c = 0; c < 4; ++c) o[c] = static_cast<std::uint8_t>(in[c] * mod[c] / 255);
        }
    }
    return out;
}
}  // namespace

// Starting with the null back end means _backend can be used without a null check, and SetBackend
// keeps that true by refusing null. The hook captures this, so the object must stay where it is
// until the hook is removed.
Renderer::Renderer(FrameLoop& loop) : _loop(loop), _backend(std::make_unique<NullRenderBackend>()) {
    _hook = _loop.AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer() {
    // The hook goes first so that the loop no longer holds a callback into an object being torn
    // down. The textures go while _backend still exists to destroy them.
    _loop.RemoveHook(_hook);
    ClearTextures();
}

Renderer& Renderer::Current() { return FrameLoop::Current().Service<Renderer>(); }

// Gives back the plain texture and the variants' textures but leaves the entry and its pixels in
// place; callers erase the entry themselves.
void Renderer::DestroyRaster(Raster& raster) {
    if (raster.texture) _backend->DestroyTexture(raster.texture);
    for (auto& v : raster.variants)
        if (v.texture) _backend->DestroyTexture(v.texture);
    raster.texture = 0;
    raster.variants.clear();
}

void Renderer::ClearTextures() {
    for (auto& [sprite, rasters] : _rasters)
        for (auto& r : rasters) DestroyRaster(r);
    _rasters.clear();
}

void Renderer::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    if (!backend) throw std::invalid_argument("backend: null");
    // Must come before the assignment: the cached ids mean something only to the old back end,
    // which the assignment destroys.
    ClearTextures();
    _backend = std::move(backend);
}

void Renderer::RefreshLayers() {
    auto& db = AssetDatabase::Current();
    // Runs for every draw list, so settings are read again only when the root has changed. An
    // empty root also counts as loaded, and a root set later differs from it and triggers the
    // read.
    if (_layersLoaded && db.Root() == _layersRoot) return;
    _layersLoaded = true;
    _layersRoot = db.Root();
    if (!_layersRoot.empty()) _layers.LoadSettings(_layersRoot / "settings.json");
}

SortingLayers& Renderer::Layers() {
    if (!_layersLoaded) RefreshLayers();
    return _layers;
}

void Renderer::AddCamera(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void Renderer::RemoveCamera(Camera& camera) { std::erase(_cameras, &camera); }

// The first registered camera with the tag wins, else the first registered one; depth plays no
// part. Null when no camera is registered.
Camera* Renderer::MainCamera() const {
    for (auto* c : _cameras)
        if (c->GetSceneObject().CompareTag("MainCamera")) return c;
    return _cameras.empty() ? nullptr : _cameras.front();
}

Renderer::OverlayId Renderer::AddOverlayDrawer(int sortOrder, OverlayDrawer drawer) {
    if (!drawer) throw std::invalid_argument("drawer: empty");
    OverlayId id = _nextOverlay++;
    // The id doubles as the sequence number. Ids only grow and entries are appended, so the vector
    // stays in the order of adding, which the stable sort in Draw relies on for ties.
    _overlays.push_back({id, sortOrder, id, std::move(drawer)});
    return id;
}

void Renderer::RemoveOverlayDrawer(OverlayId id) {
    std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

void Renderer::SetOverlaySortOrder(OverlayId id, int sortOrder) {
    for (auto& o : _overlays)
        if (o.id == id) o.sortOrder = sortOrder;
}

void Renderer::Walk(SceneObject& object, DrawList::Item& group, int& sequence) {
    if (!object.ActiveInHierarchy()) return;
    // A copy, so a group found here affects this object and its subtree but not its siblings.
    DrawList::Item here = group;
    if (auto* g = object.GetComponent<SortingGroup>(); g && g->Enabled()) {
        // Groups nested deeper than the key has room for overwrite its last level, so depth never
        // passes MaxDepth and the array is not overrun.
        int level = std::min(here.depth, DrawList::MaxDepth - 1);
        here.key[level] = {_layers.IndexOf(g->SortingLayerName()), g->SortingOrder(), sequence++};
        here.depth = level + 1;
    }
    for (auto& c : object.Components()) {
        auto* r = dynamic_cast<SortedRenderer*>(c.get());
        if (!r || !r->Enabled()) continue;
        DrawList::Item item = here;
        // The renderer's own key goes one level below its enclosing groups. At full depth it takes
        // the place of the innermost group's entry.
        int level = std::min(item.depth, DrawList::MaxDepth - 1);
        item.key[level] = {_layers.IndexOf(r->SortingLayerName()), r->SortingOrder(), sequence++};
        item.depth = level + 1;
        item.renderer = r;
        _drawList.Add(item);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), here, sequence);
}

const DrawList& Renderer::BuildDrawList() {
    RefreshLayers();
    _drawList.Clear();
    auto& scenes = SceneManager::Current();
    // One counter runs through both scenes, so objects of the persistent scene get higher numbers
    // than those of the active scene, and a parent's renderers lower ones than its children's.
    int sequence = 0;
    DrawList::Item root;
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i) Walk(scene->Root(i), root, sequence);
    _drawList.Sort();
    return _drawList;
}

void Renderer::Draw(bool present) {
    // Screenshot and ReadFrame come through here too, so each of them counts as a frame for the
    // budgets, the idle check and the two-frames-in-a-row rule for tints.
    ++_frame;
    _exactRastersThisFrame = 0;
    _variantsThisFrame = 0;
    if (_frame % 60 == 0) DropIdlePixels();
    BuildDrawList();
    // Sorting a copy leaves the registration order intact, which MainCamera depends on, and keeps
    // this loop valid if drawing adds or removes a camera.
    std::vector<Camera*> cameras = _cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    _backend->BeginFrame(cameras.empty() ? Color::Black() : cameras.front()->BackgroundColor());
    _stats = {};
    _stats.items = static_cast<int>(_drawList.Size());
    for (Camera* camera : cameras) {
        RenderContext context(*this, *_backend, camera->Projection());
        for (auto& item : _drawList.Items()) {
            // Caught per item, so a renderer that throws loses only its own drawing and the rest
            // of the frame goes on.
            try {
                item.renderer->Draw(context);
            } catch (const std::exception& e) {
                Log::Exception("Render", e);
            }
        }
        _stats.drawCalls += context.DrawCalls();
    }
    if (!_overlays.empty()) {
        OrthographicProjection projection;
        if (Camera* main = MainCamera()) projection = main->Projection();
        else projection.screen = ScreenSize();
        // A copy again: a drawer may add or remove drawers while it runs without upsetting this
        // loop. Such changes show from the next draw on.
        std::vector<Overlay> overlays = _overlays;
        std::stable_sort(overlays.begin(), overlays.end(),
                         [](const Overlay& a, const Overlay& b) { return a.sortOrder < b.sortOrder; });
        RenderContext context(*this, *_backend, projection);
        for (auto& o : overlays) {
            try {
                o.drawer(context);
            } catch (const std::exception& e) {
                Log::Exception("Render overlay", e);
            }
        }
        _stats.drawCalls += context.DrawCalls();
    }
    if (present) _backend->EndFrame();
}

void Renderer::RenderFrame() { Draw(true); }

bool Renderer::Screenshot(const std::filesystem::path& file) {
    if (!_backend->ProducesPixels()) {
        Log::Error("screenshot {}: the back end draws no pixels", file.string());
        return false;
    }
    // Without EndFrame the finished picture is still in the render target when the back end reads
    // it on the next line.
    Draw(false);
    return _backend->Screenshot(file);
}

bool Renderer::ReadFrame(PixelImage& out) {
    if (!_backend->ProducesPixels()) return false;
    Draw(false);
    return _backend->ReadPixels(out);
}

TextureId Renderer::MakeRaster(const Sprite& sprite, Vector2Int size) {
    TextureId texture = 0;
    try {
        texture = _backend->CreateTexture(SpriteLoader::Rasterize(sprite, size));
        ++_rasterCount;
    } catch (const std::exception& e) {
        Log::Exception("sprite raster", e);
    }
    // 0 stands for a failed raster; the error has been logged and the counter not raised.
    return texture;
}

TextureId Renderer::StepTexture(const Sprite& sprite, std::vector<Raster>& rasters, Vector2 drawnPixels) {
    Vector2Int natural = sprite.PixelSize();
    // The larger ratio decides, so the raster is not too small on either axis. For a 100x100
    // sprite drawn at 150x120 the scale is 1.5, 4 * log2(1.5) = 2.34 rounds up to step 3, and
    // 2^(3/4) = 1.68 gives 169x169 pixels. The 1e-4 stops rounding noise from lifting an exact
    // scale such as 2 (step 4) to the next step.
    float scale = std::max(drawnPixels.x / float(natural.x), drawnPixels.y / float(natural.y));
    scale = std::max(scale, 1.f / 64.f);
    int step = static_cast<int>(std::ceil(4.f * std::log2(scale) - 1e-4f));
    // Steps down until the longer side fits. A 1000-pixel sprite drawn at 3000 starts at step 7
    // and ends at step 4, scale 2.0, because step 5 (2.38) exceeds 2.048. The floor of -24 matches
    // the smallest scale, 1/64.
    float maxScale = float(MaxRasterSide) / float(std::max(natural.x, natural.y));
    while (step > -24 && std::exp2(step / 4.f) > maxScale) --step;
    for (auto& r : rasters)
        if (r.step == step) {
            r.lastUsed = _frame;
            return r.texture;
        }
    float s = std::exp2(step / 4.f);
    Vector2Int size{std::max(1, int(std::ceil(natural.x * s - 1e-3f))), std::max(1, int(std::ceil(natural.y * s - 1e-3f)))};
    // Stored even when rasterising failed and the texture is 0, so a broken sprite is not tried
    // and logged again for this step on every frame.
    rasters.push_back(Raster{step, size, MakeRaster(sprite, size), _frame, {}, 0, {}, {}});
    return rasters.back().texture;
}

TextureId Renderer::SpriteTexture(const Sprite& sprite, Vector2 drawnPixels) {
    if (!_backend->ProducesPixels()) return 0;
    auto& rasters = _rasters[&sprite];
    if (sprite.Kind() == Sprite::SourceKind::Bitmap) {
        if (rasters.empty()) rasters.push_back(Raster{0, sprite.PixelSize(), MakeRaster(sprite, sprite.PixelSize()), _frame, {}, 0, {}, {}});
        return rasters.front().texture;
    }
    if (!_backend->PrefersExactSizeTextures()) return StepTexture(sprite, rasters, drawnPixels);

    // Whole pixels, rounded down as the software renderer rounds the drawn rectangle.
    Vector2Int size{std::clamp(int(drawnPixels.x + 1e-3f), 1, MaxRasterSide), std::clamp(int(drawnPixels.y + 1e-3f), 1, MaxRasterSide)};
    // The 1e-3 added to the size lets 31.9995 count as 32, while 31.7 still becomes 31. The
    // pointer returned here points into rasters and holds only until that vector changes.
    Raster* exact = ExactRaster(sprite, rasters, size);
    if (!exact) return StepTexture(sprite, rasters, drawnPixels);
    if (!exact->texture && EnsurePixels(sprite, *exact)) {
        try {
            exact->texture = _backend->CreateTexture(exact->pixels);
        } catch (const std::exception& e) {
            Log::Exception("sprite raster", e);
        }
        // Drawn plainly only (UI, triangles): the texture is all it needs.
        if (exact->variants.empty()) exact->pixels = PixelImage{};
    }
    // Its pixels given back and this frame's rasterising spent: the size step's raster.
    if (!exact->texture) return StepTexture(sprite, rasters, drawnPixels);
    return exact->texture;
}

bool Renderer::EnsurePixels(const Sprite& sprite, Raster& raster) {
    if (!raster.pixels.Empty()) return true;
    // The budget is shared with ExactRaster and charged before the attempt, so rasters that fail
    // use it up as well.
    if (_exactRastersThisFrame >= MaxNewExactPerFrame) return false;
    ++_exactRastersThisFrame;
    try {
        raster.pixels = SpriteLoader::Rasterize(sprite, raster.size);
        ++_rasterCount;
    } catch (const std::exception& e) {
        Log::Exception("sprite raster", e);
    }
    return !raster.pixels.Empty();
}

void Renderer::DropIdlePixels() {
    constexpr std::int64_t IdleFrames = 120;
    for (auto& [sprite, rasters] : _rasters)
        for (auto& r : rasters)
            if (r.step == -1 && !r.pixels.Empty() && r.lastVariantMade < _frame - IdleFrames) r.pixels = PixelImage{};
}

Renderer::Raster* Renderer::ExactRaster(const Sprite& sprite, std::vector<Raster>& rasters, Vector2Int size) {
    for (auto& r : rasters)
        if (r.step == -1 && r.size == size) {
            r.lastUsed = _frame;
            return &r;
        }
    // Checked only after the lookup, so sizes already cached are still served once the budget is
    // spent.
    if (_exactRastersThisFrame >= MaxNewExactPerFrame) return nullptr;
    ++_exactRastersThisFrame;
    int exact = 0;
    auto oldest = rasters.end();
    for (auto it = rasters.begin(); it != rasters.end(); ++it)
        if (it->step == -1) {
            ++exact;
            if (oldest == rasters.end() || it->lastUsed < oldest->lastUsed) oldest = it;
        }
    if (exact >= MaxExactPerSprite && oldest != rasters.end()) {
        // Has to precede the erase, since the entry holds the only record of its texture ids.
        DestroyRaster(*oldest);
        rasters.erase(oldest);
    }
    // The plain texture stays 0 until SpriteTexture wants it, as variants need just the pixels.
    // Starting lastVariantMade at this frame gives the new pixels the full idle period. If
    // rasterising fails the entry is kept with no pixels, and EnsurePixels tries again later.
    Raster raster{-1, size, 0, _frame, {}, _frame, {}, {}};
    try {
        raster.pixels = SpriteLoader::Rasterize(sprite, size);
        ++_rasterCount;
    } catch (const std::exception& e) {
        Log::Exception("sprite raster", e);
    }
    rasters.push_back(std::move(raster));
    return &rasters.back();
}

TextureId Renderer::MakeVariant(const Sprite& sprite, Raster& raster, int orientation, std::uint32_t tint) {
    // The variant budget is tested first, so no rasterising is spent on a variant that would be
    // refused anyway.
    if (_variantsThisFrame >= MaxNewVariantsPerFrame || !EnsurePixels(sprite, raster)) return 0;
    raster.lastVariantMade = _frame;
    ++_variantsThisFrame;
    if (raster.variants.size() >= static_cast<std::size_t>(MaxVariantsPerRaster)) {
        auto oldest = std::min_element(raster.variants.begin(), raster.variants.end(),
                                       [](const Variant& a, const Variant& b) { return a.lastUsed < b.lastUsed; });
        if (oldest->texture) _backend->DestroyTexture(oldest->texture);
        raster.variants.erase(oldest);
    }
    TextureId texture = 0;
    try {
        texture = _backend->CreateTexture(Orient(raster.pixels, raster.size, orientation, tint));
        ++_variantCount;
    } catch (const std::exception& e) {
        Log::Exception("sprite variant", e);
        return 0;
    }
    raster.variants.push_back({orientation, tint, texture, _frame});
    return texture;
}

TextureId Renderer::OrientedSpriteTexture(const Sprite& sprite, Vector2Int footprint, int orientation, Color tint,
                                          Color& modulate) {
    modulate = Color::White();
    if (!_backend->ProducesPixels() || !_backend->PrefersExactSizeTextures() || sprite.Kind() != Sprite::SourceKind::Svg)
        return 0;
    orientation &= 7;
    // The raster is kept unturned, so odd orientations swap the footprint back: 30x50 at
    // orientation 1 needs a 50x30 raster, which Orient turns into 30x50.
    const Vector2Int size = orientation % 2 ? Vector2Int{footprint.y, footprint.x} : footprint;
    if (size.x < 1 || size.y < 1 || size.x > MaxRasterSide || size.y > MaxRasterSide) return 0;
    Raster* raster = ExactRaster(sprite, _rasters[&sprite], size);
    if (!raster) return 0;
    auto find = [&](std::uint32_t key) -> TextureId {
        for (auto& v : raster->variants)
            if (v.orientation == orientation && v.tint == key) {
                // Refreshing this on each hit is what keeps variants in use from being the oldest
                // when MakeVariant must drop one.
                v.lastUsed = _frame;
                return v.texture;
            }
        return 0;
    };
    std::uint32_t key = PackTint(tint);
    if (TextureId t = find(key)) return t;
    if (key != WhiteTint) {
        // A tint of its own only once it has been asked for in the frame before too.
        auto& requests = raster->tintRequests;
        // A tint first seen in frame 10 is noted and drawn by modulation; seen again in frame 11
        // it gets its variant, which the first lookup finds from then on. If the budget refuses it
        // in frame 11, that request is on record and frame 12 tries again.
        bool askedBefore = false, askedNow = false;
        for (auto& q : requests)
            if (q.orientation == orientation && q.tint == key) {
                askedBefore = askedBefore || q.frame == _frame - 1;
                askedNow = askedNow || q.frame == _frame;
            }
        std::erase_if(requests, [&](const TintRequest& q) { return q.frame < _frame - 1; });
        if (!askedNow) requests.push_back({orientation, key, _frame});
        if (askedBefore)
            if (TextureId t = MakeVariant(sprite, *raster, orientation, key)) return t;
        // From here the untinted variant stands in, so the caller has to apply the tint itself.
        modulate = tint;
        key = WhiteTint;
        if (TextureId t = find(key)) return t;
    }
    return MakeVariant(sprite, *raster, orientation, key);
}

}  // namespace Engine
