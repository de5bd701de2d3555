#pragma once
// One font file, at any size. Sizes are pixels per em; a face built from a bitmap
// font (the colour emoji font has one fixed strike) scales its glyphs from that
// strike, so it answers at every size too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Text/IGlyphMetrics.h"

namespace Engine {

// A rasterised glyph: straight-alpha RGBA bytes, row by row, top row first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Where the bitmap's top-left corner goes, relative to the pen on the baseline,
    // in pixels of the requested size (y up: top is above the baseline when positive).
    float left = 0;
    float top = 0;
    // Size of one bitmap pixel in pixels of the requested size (1 for outline fonts,
    // requested / strike size for bitmap fonts).
    float scale = 1;
    bool color = false;   // coloured glyph: tint only its alpha
};

class FontFace {
public:
    virtual ~FontFace() = default;
    virtual const std::string& Name() const = 0;
    virtual bool HasGlyph(char32_t codepoint) const = 0;
    virtual GlyphMetrics Metrics(char32_t codepoint, float size) const = 0;
    virtual float Ascent(float size) const = 0;
    virtual float Descent(float size) const = 0;
    virtual float LineHeight(float size) const = 0;
    virtual bool IsColor() const = 0;
    // White glyph (or its own colours) on transparent, at `size` pixels per em.
    virtual GlyphBitmap Rasterize(char32_t codepoint, float size) const = 0;
};

}  // namespace Engine
