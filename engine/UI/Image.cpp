/*
 * Draws a UI element's rect as a sprite or a plain rectangle. Draw folds the alpha passed in by
 * the caller into the drawn colour, then takes one of three paths: an untextured quad without a
 * sprite, one stretched quad, or up to nine quads for a sliced image with a border. All three fill
 * the area from DrawnRect, which is worked out anew on each call, so a changed rect or sprite
 * needs no invalidation.
 */
#include "engine/UI/Image.h"

#include <algorithm>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/RenderContext.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIDrawContext.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Image)

void SpriteBorder::BindFields(FieldBinder& f) {
    f.Field("left", left);
    f.Field("bottom", bottom);
    f.Field("right", right);
    f.Field("top", top);
}

Engine::Rect Image::DrawnRect() const {
    Engine::Rect r = Rect().GetRect();
    // Aspect is kept for simple images only. An empty rect also leaves here, since the ratio below
    // divides by its height.
    if (!_sprite || !_preserveAspect || _type != Type::Simple || r.width <= 0 || r.height <= 0) return r;
    Vector2Int px = _sprite->PixelSize();
    if (px.x <= 0 || px.y <= 0) return r;
    float aspect = static_cast<float>(px.x) / static_cast<float>(px.y);
    if (r.width / r.height > aspect) {
        // The rect is too wide: a 200x100 sprite has aspect 2, so in a 300x100 rect w is 200 and x
        // moves right by 50. The shift comes first because it needs the old width.
        float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    }
    return r;
}

void Image::Draw(UIDrawContext& context, float alpha) {
    Color color = DrawnColor().WithAlpha(DrawnColor().a * alpha);
    if (color.a <= 0) return;
    const Transform& t = GetTransform();
    Engine::Rect r = DrawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    float ppu = context.PixelsPerUnit(t);
    if (!_sprite) {
        context.DrawRect(0, t, r, color);
        return;
    }
    bool sliced = _type == Type::Sliced && (_border.left + _border.right + _border.top + _border.bottom) > 0;
    if (!sliced) {
        TextureId texture = context.ProducesPixels()
                                ? context.Render().SpriteTexture(*_sprite, {r.width * ppu, r.height * ppu})
                                : 0;
        // When the context produces no pixels the texture stays 0, yet the quad is still submitted
        // with the same geometry.
        context.DrawRect(texture, t, r, color);
        return;
    }
    // Nine slices: borders in local units, clamped so that opposite borders fit.
    Vector2Int px = _sprite->PixelSize();
    if (px.x <= 0 || px.y <= 0) return;
    // The floor keeps a zero or negative multiplier from dividing by zero or flipping the borders.
    float k = 1.f / std::max(_pixelsPerUnitMultiplier, 1e-4f);
    // Sliced sprites keep their borders at one sprite pixel per k units, so the texture
    // is wanted at that scale, not at the stretched size.
    TextureId texture = context.ProducesPixels()
                            ? context.Render().SpriteTexture(*_sprite, {px.x * k * ppu, px.y * k * ppu})
                            : 0;
    float l = _border.left * k, rgt = _border.right * k, b = _border.bottom * k, top = _border.top * k;
    // With borders of 30 and a multiplier of 2, l and rgt are 15 each; in a rect 20 wide both
    // shrink to 10 and the middle column vanishes.
    if (l + rgt > r.width) {
        float s = r.width / (l + rgt);
        l *= s;
        rgt *= s;
    }
    if (b + top > r.height) {
        float s = r.height / (b + top);
        b *= s;
        top *= s;
    }
    const float xs[4] = {r.x, r.x + l, r.XMax() - rgt, r.XMax()};
    const float ys[4] = {r.y, r.y + b, r.YMax() - top, r.YMax()};
    // Texture coordinates: u right, v down from the top row.
    const float us[4] = {0, _border.left / px.x, 1 - _border.right / px.x, 1};
    // Row 0 is the bottom one, so v starts at 1 and falls. The fractions use the unshrunk border,
    // so a squeezed corner still shows its whole part of the sprite.
    const float vs[4] = {1, 1 - _border.bottom / px.y, _border.top / px.y, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Engine::Rect cell(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            Engine::Rect uv(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]);
            context.DrawRect(texture, t, cell, color, uv);
        }
}

void Image::BindFields(FieldBinder& f) {
    Graphic::BindFields(f);
    f.Field("sprite", _sprite);
    f.Field("imageType", _type);
    f.Field("border", _border);
    f.Field("pixelsPerUnitMultiplier", _pixelsPerUnitMultiplier);
    f.Field("preserveAspect", _preserveAspect);
}

}  // namespace Engine
