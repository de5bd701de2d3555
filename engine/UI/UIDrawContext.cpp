/*
 * Turns geometry in a transform's local space into back-end pixels for one canvas and passes it to
 * the renderer. Points go from local to world through the transform, then to the screen through
 * the canvas, and are flipped vertically last. The context keeps only references, so the render
 * context and the canvas must outlive it.
 */
#include "engine/UI/UIDrawContext.h"

#include <cmath>

#include "engine/Core/FrameLoop.h"
#include "engine/Render/RenderContext.h"
#include "engine/UI/Canvas.h"

namespace Engine {

UIDrawContext::UIDrawContext(RenderContext& render, const Canvas& canvas) : _render(render), _canvas(canvas) {}

bool UIDrawContext::ProducesPixels() const { return _render.Backend().ProducesPixels(); }

Vector2 UIDrawContext::ToBackend(Vector3 world) const {
    Vector2 s = _canvas.WorldToScreen(world);
    // Canvas screen points count y from the bottom and the back end from the top: on a 1080 pixel
    // high screen, y 100 becomes 980.
    Vector2 p{s.x, static_cast<float>(_render.ScreenSize().y) - s.y};
    // A camera canvas maps through the camera, which leaves a seam's two sides a
    // rounding error apart; on whole pixels the slices of an image meet again.
    if (_canvas.GetRenderMode() == Canvas::RenderMode::ScreenSpaceCamera) p = {std::round(p.x), std::round(p.y)};
    return p;
}

float UIDrawContext::PixelsPerUnit(const Transform& t) const {
    // Mapping two points and taking their distance cancels the translation and keeps the result
    // right under rotation, where a plain x difference would shrink.
    Vector2 a = _canvas.WorldToScreen(t.TransformPoint({0, 0, 0}));
    Vector2 b = _canvas.WorldToScreen(t.TransformPoint({1, 0, 0}));
    return (b - a).Magnitude();
}

void UIDrawContext::DrawRect(TextureId texture, const Transform& t, const Rect& r, Color color, Rect uv) {
    if (color.a <= 0) return;
    // Local y runs up, so YMax is the top edge: the order is top-left, top-right, bottom-right,
    // bottom-left. Each corner is mapped on its own, so a rotated rectangle stays rotated.
    const Vector2 corners[4] = {ToBackend(t.TransformPoint({r.x, r.YMax(), 0})),
                                ToBackend(t.TransformPoint({r.XMax(), r.YMax(), 0})),
                                ToBackend(t.TransformPoint({r.XMax(), r.y, 0})),
                                ToBackend(t.TransformPoint({r.x, r.y, 0}))};
    _render.DrawScreenQuad(texture, corners, color, uv);
}

const GlyphTextureCache::Entry& UIDrawContext::Glyph(const FontFace& face, char32_t cp, int pixelSize) {
    return GlyphTextureCache::Current().Get(_render.Backend(), face, cp, pixelSize);
}

}  // namespace Engine
