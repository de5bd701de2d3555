/*
 * Draws each glyph into a back-end texture on first request and returns the stored entry
 * afterwards, with its placement in pixels of the requested size.
 */
#include "engine/Text/GlyphTextureCache.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Render/PixelImage.h"
#include "engine/Text/FontFace.h"

namespace Engine {

GlyphTextureCache& GlyphTextureCache::Current() { return FrameLoop::Current().Service<GlyphTextureCache>(); }

const GlyphTextureCache::Entry& GlyphTextureCache::Get(IRenderBackend& backend, const FontFace& face, char32_t cp,
                                                       int pixelSize) {
    if (_backend != &backend) {
        // A new back end: the old one took its textures with it.
        _entries.clear();
        _backend = &backend;
    }
    // The key holds the face's address, so a face must stay alive while its entries are in use.
    auto key = std::make_tuple(&face, cp, pixelSize);
    if (auto it = _entries.find(key); it != _entries.end()) return it->second;
    Entry e;
    GlyphBitmap bitmap = face.Rasterize(cp, static_cast<float>(pixelSize));
    // An empty glyph keeps texture 0 but is stored as well, so it isn't rasterised again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        PixelImage image;
        image.width = bitmap.width;
        image.height = bitmap.height;
        image.rgba = std::move(bitmap.rgba);
        e.texture = backend.CreateTexture(image);
        e.left = bitmap.left;
        e.top = bitmap.top;
        // A bitmap 136 pixels wide at scale 0.25 is drawn 34 wide.
        e.width = static_cast<float>(bitmap.width) * bitmap.scale;
        e.height = static_cast<float>(bitmap.height) * bitmap.scale;
        e.color = bitmap.color;
    }
    return _entries.emplace(key, e).first->second;
}

}  // namespace Engine
