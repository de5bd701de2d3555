#include "engine/UI/UIDrawContext.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Render/PixelImage.h"
#include "engine/Render/RenderContext.h"
#include "engine/Text/FontFace.h"
#include "engine/UI/Canvas.h"

namespace Engine {

const UIGlyphCache::Entry& UIGlyphCache::Get(IRenderBackend& backend, const FontFace& face, char32_t cp, int pixelSize) {
    if (_backend != &backend) {
        // A new back end: the old one took its textures with it.
        _entries.clear();
        _backend = &backend;
    }
    auto key = std::make_tuple(&face, cp, pixelSize);
    if (auto it = _entries.find(key); it != _entries.end()) return it->second;
    Entry e;
    GlyphBitmap bitmap = face.Rasterize(cp, static_cast<float>(pixelSize));
    if (bitmap.width > 0 && bitmap.height > 0) {
        PixelImage image;
        image.width = bitmap.width;
        image.height = bitmap.height;
        image.rgba = std::move(bitmap.rgba);
        e.texture = backend.CreateTexture(image);
        e.left = bitmap.left;
        e.top = bitmap.top;
        e.width = static_cast<float>(bitmap.width) * bitmap.scale;
        e.height = static_cast<float>(bitmap.height) * bitmap.scale;
        e.color = bitmap.color;
    }
    return _entries.emplace(key, e).first->second;
}

UIDrawContext::UIDrawContext(RenderContext& render, const Canvas& canvas) : _render(render), _canvas(canvas) {}

bool UIDrawContext::ProducesPixels() const { return _render.Backend().ProducesPixels(); }

Vector2 UIDrawContext::ToBackend(Vector3 world) const {
    Vector2 s = _canvas.WorldToScreen(world);
    return {s.x, static_cast<float>(_render.ScreenSize().y) - s.y};
}

float UIDrawContext::PixelsPerUnit(const Transform& t) const {
    Vector2 a = ToBackend(t.TransformPoint({0, 0, 0}));
    Vector2 b = ToBackend(t.TransformPoint({1, 0, 0}));
    return (b - a).Magnitude();
}

void UIDrawContext::DrawRect(TextureId texture, const Transform& t, const Rect& r, Color color, Rect uv) {
    if (color.a <= 0) return;
    const Vector2 corners[4] = {ToBackend(t.TransformPoint({r.x, r.YMax(), 0})),
                                ToBackend(t.TransformPoint({r.XMax(), r.YMax(), 0})),
                                ToBackend(t.TransformPoint({r.XMax(), r.y, 0})),
                                ToBackend(t.TransformPoint({r.x, r.y, 0}))};
    _render.DrawScreenQuad(texture, corners, color, uv);
}

const UIGlyphCache::Entry& UIDrawContext::Glyph(const FontFace& face, char32_t cp, int pixelSize) {
    return FrameLoop::Current().Service<UIGlyphCache>().Get(_render.Backend(), face, cp, pixelSize);
}

}  // namespace Engine
