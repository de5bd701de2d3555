#pragma once
// Glyph textures for whatever draws text (UI texts, world texts): a FrameLoop
// service, rasterising each face, code point and whole pixel size once per back end.
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/Render/IRenderBackend.h"

namespace Engine {

class FontFace;
class FrameLoop;

class GlyphTextureCache {
public:
    explicit GlyphTextureCache(FrameLoop&) {}
    static GlyphTextureCache& Current();

    struct Entry {
        TextureId texture = 0;       // 0 for an empty glyph
        float left = 0, top = 0;     // in pixels of the requested size (FontFace.h)
        float width = 0, height = 0; // likewise
        bool color = false;
    };
    const Entry& Get(IRenderBackend& backend, const FontFace& face, char32_t codepoint, int pixelSize);
    std::size_t Count() const { return _entries.size(); }

private:
    IRenderBackend* _backend = nullptr;
    std::map<std::tuple<const FontFace*, char32_t, int>, Entry> _entries;
};

}  // namespace Engine
