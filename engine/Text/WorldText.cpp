/*
 * Draws a rich text string as textured quads in the world. The string is parsed on first need and
 * the result kept until the text is replaced or the fields are read again. Draw lays it out in
 * screen pixels, fetches each glyph's texture from the cache, and divides by the pixel scale to
 * get back to local units before applying the transform. Layout runs the same steps at scale 1 for
 * callers that want local units.
 */
#include "engine/Text/WorldText.h"

#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/RenderContext.h"
#include "engine/Text/FontStack.h"
#include "engine/Text/GlyphTextureCache.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(WorldText)

void WorldText::SetText(std::string text) {
    // Setting the same text again keeps the parsed result, so callers may do so each frame
    // cheaply.
    if (text == _text) return;
    _text = std::move(text);
    _parsed.reset();
}

// The returned reference holds only until the next reset, by SetText or by reading fields. Size,
// colour and alignment do not affect parsing, so their setters leave the cache alone.
const ParsedRichText& WorldText::Parsed() const {
    if (!_parsed) _parsed = RichTextParser::Parse(_text, _richText);
    return *_parsed;
}

// Scales box and font size together, so line breaks stay the same apart from differences in font
// metrics between sizes. A 4 by 2 box at k = 50 becomes (-100, -50, 200, 100), centred on the
// origin.
TextLayoutSettings WorldText::Settings(float k) const {
    Rect box(-_size.x / 2 * k, -_size.y / 2 * k, _size.x * k, _size.y * k);
    return {box, _fontSize * k, _alignment, _wordWrap && _size.x > 0, 1};
}

TextLayout WorldText::Layout() const { return TextLayout::Build(Parsed(), *FontStack::Default(), Settings(1)); }

void WorldText::Draw(RenderContext& context) {
    if (_text.empty() || _color.a <= 0 || !context.Backend().ProducesPixels()) return;
    const Transform& t = GetTransform();
    const auto& projection = context.Projection();
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 x = t.TransformPoint({1, 0, 0});
    // Pixels per local unit, measured along the object's x axis, so it includes both the object's
    // scale and the view's zoom.
    float ppu = (projection.WorldToBackend(x.XY()) - projection.WorldToBackend(o.XY())).Magnitude();
    // ppu is a divisor below, so an object scaled down to nothing must stop here.
    if (ppu <= 1e-4f) return;
    auto font = FontStack::Default();
    // Laid out in pixels so glyphs land on the sizes they are rasterised at.
    TextLayout layout = TextLayout::Build(Parsed(), *font, Settings(ppu));
    // The cache is keyed by whole pixels: 0.5 units at 91 pixels per unit is 45.5 and becomes 46.
    // The minimum of 1 keeps tiny text from asking for size 0.
    int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * ppu)));
    auto& cache = GlyphTextureCache::Current();
    const ParsedRichText& parsed = Parsed();
    for (const PlacedGlyph& g : layout.Glyphs()) {
        if (!g.visible) continue;
        const auto& entry = cache.Get(context.Backend(), font->Face(g.metrics.face), g.codepoint, pixelSize);
        if (!entry.texture) continue;
        Color c = _color;
        // A colour tag replaces the RGB but multiplies the alpha, so fading the component fades
        // tagged text too: 0.5 under 0.5 gives 0.25.
        if (const auto& tag = parsed.chars[g.charIndex].color) c = Color(tag->r, tag->g, tag->b, tag->a * _color.a);
        // Glyphs that carry their own colours are tinted white to leave them unchanged; only the
        // alpha applies.
        if (entry.color) c = Color(1, 1, 1, c.a);
        float left = (g.pen.x + entry.left) / ppu, top = (g.pen.y + entry.top) / ppu;
        float right = left + entry.width / ppu, bottom = top - entry.height / ppu;
        // Each corner goes through the transform by itself, so rotated and scaled objects get
        // matching quads. The order runs from bottom left through bottom right and top right to
        // top left.
        const Vector2 corners[4] = {t.TransformPoint({left, bottom, 0}).XY(), t.TransformPoint({right, bottom, 0}).XY(),
                                    t.TransformPoint({right, top, 0}).XY(), t.TransformPoint({left, top, 0}).XY()};
        context.DrawWorldQuad(entry.texture, corners, c);
    }
}

void WorldText::BindFields(FieldBinder& f) {
    SortedRenderer::BindFields(f);
    f.Field("text", _text);
    f.Field("fontSize", _fontSize);
    f.Field("color", _color);
    f.Field("size", _size);
    f.Field("alignment", _alignment);
    f.Field("wordWrap", _wordWrap);
    f.Field("richText", _richText);
    // Reading writes _text and _richText directly, bypassing SetText, so the old parse must be
    // dropped here.
    if (f.IsReading()) _parsed.reset();
}

}  // namespace Engine
