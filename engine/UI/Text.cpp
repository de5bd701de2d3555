/*
 * Lays out rich text and draws it glyph by glyph. The string is parsed once and kept until it
 * changes, and the layout is built in screen pixels and kept until one of its inputs changes.
 * Draw, DrawnBounds and FindIntersectingLink share that pixel layout through LayoutAt, converting
 * between local units and pixels by the pixels per unit. Layout instead builds a separate copy in
 * local units.
 */
#include "engine/UI/Text.h"

#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Text/FontStack.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIDrawContext.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Text)

namespace {
Engine::Rect Scaled(const Engine::Rect& r, float k) { return {r.x * k, r.y * k, r.width * k, r.height * k}; }
}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    // Only the parse is dropped here; the layout key holds the text, so the next LayoutAt sees the
    // change itself.
    _parsed.reset();
}

const ParsedRichText& Text::Parsed() const {
    if (!_parsed) _parsed = RichTextParser::Parse(_text, _richText);
    return *_parsed;
}

float Text::CurrentPixelsPerUnit() const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return 1;
    const Transform& t = GetTransform();
    Vector2 a = canvas->WorldToScreen(t.TransformPoint({0, 0, 0}));
    Vector2 b = canvas->WorldToScreen(t.TransformPoint({1, 0, 0}));
    float ppu = (b - a).Magnitude();
    // A canvas or transform scaled to almost nothing yields 1, so callers can divide by the
    // result.
    return ppu > 1e-4f ? ppu : 1;
}

const TextLayout& Text::LayoutAt(float ppu) const {
    Engine::Rect rect = Rect().GetRect();
    // Whatever affects the layout has to be part of this key, or a stale layout is returned.
    // Colour is absent because it is applied while drawing.
    LayoutKey key{_text, _fontSize, ppu, _lineSpacing, rect, _alignment, _wordWrap, _richText};
    if (_layoutKey && *_layoutKey == key) return _layout;
    auto font = FontStack::Default();
    // Font size 20 at 1.5 pixels per unit is laid out at 30, in a rect scaled alike; line spacing
    // is passed on unscaled.
    TextLayoutSettings s{Scaled(rect, ppu), _fontSize * ppu, _alignment, _wordWrap, _lineSpacing};
    _layout = TextLayout::Build(Parsed(), *font, s);
    _layoutKey = key;
    _layoutPpu = ppu;
    return _layout;
}

const TextLayout& Text::Layout() const {
    // Built afresh in local units (the drawing cache is in pixels).
    _localLayout = TextLayout::Build(Parsed(), *FontStack::Default(),
                                     {Rect().GetRect(), _fontSize, _alignment, _wordWrap, _lineSpacing});
    // The reference points at a member that the next call overwrites.
    return _localLayout;
}

Engine::Rect Text::DrawnBounds() const {
    float ppu = CurrentPixelsPerUnit();
    return Scaled(LayoutAt(ppu).InkBounds(), 1 / ppu);
}

int Text::FindIntersectingLink(Vector2 screenPoint, Camera*) const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return -1;
    Vector3 world = canvas->ScreenToWorld(screenPoint);
    Vector3 local = GetTransform().InverseTransformPoint(world);
    float ppu = CurrentPixelsPerUnit();
    const TextLayout& layout = LayoutAt(ppu);
    // The layout is in pixels, so the local point is scaled up before the lookup.
    return layout.FindLink({local.x * ppu, local.y * ppu});
}

const std::string& Text::LinkId(int index) const {
    // The index must be that of a found link: the -1 returned without a canvas would turn into a
    // huge unsigned value in the cast.
    return Parsed().links.at(static_cast<std::size_t>(index));
}

void Text::Draw(UIDrawContext& context, float alpha) {
    if (_text.empty()) return;
    Color base = DrawnColor().WithAlpha(DrawnColor().a * alpha);
    if (base.a <= 0) return;
    const Transform& t = GetTransform();
    float ppu = context.PixelsPerUnit(t);
    if (ppu <= 1e-4f) return;
    const TextLayout& layout = LayoutAt(ppu);
    // Comes after LayoutAt, so the layout is brought up to date even when nothing is rasterized.
    if (!context.ProducesPixels()) return;
    auto font = FontStack::Default();
    int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * ppu)));
    const ParsedRichText& parsed = Parsed();
    for (const PlacedGlyph& g : layout.Glyphs()) {
        if (!g.visible) continue;
        const FontFace& face = font->Face(g.metrics.face);
        const auto& entry = context.Glyph(face, g.codepoint, pixelSize);
        if (!entry.texture) continue;
        Color c = base;
        // A colour tag replaces the base colour but multiplies its alpha, so fades still reach
        // tagged text: 0.5 in the tag and 0.5 in the base give 0.25.
        if (const auto& tag = parsed.chars[g.charIndex].color) c = Color(tag->r, tag->g, tag->b, tag->a * base.a);
        // Glyphs with colours of their own are drawn in white to leave them untinted, keeping only
        // the alpha.
        if (entry.color) c = Color(1, 1, 1, c.a);
        // Glyph boxes are in pixels of the layout; back to local units.
        float x = g.pen.x + entry.left;
        float top = g.pen.y + entry.top;
        // The rect starts at the bottom edge, hence top minus height. At 2 pixels per unit, a pen
        // at 30 with a left offset of 2 lands at local x 16.
        Engine::Rect local(x / ppu, (top - entry.height) / ppu, entry.width / ppu, entry.height / ppu);
        context.DrawRect(entry.texture, t, local, c);
    }
}

void Text::BindFields(FieldBinder& f) {
    Graphic::BindFields(f);
    f.Field("text", _text);
    f.Field("fontSize", _fontSize);
    f.Field("alignment", _alignment);
    f.Field("wordWrap", _wordWrap);
    f.Field("richText", _richText);
    f.Field("lineSpacing", _lineSpacing);
    // Reading writes the fields directly, past SetText, so both caches are dropped here.
    if (f.IsReading()) {
        _parsed.reset();
        _layoutKey.reset();
    }
}

}  // namespace Engine
