#pragma once
// What the layout needs to know about a font, at a size given in layout units
// (the units of the rect that the text is laid out in).
#include "engine/Core/Math.h"

namespace Engine {

struct GlyphMetrics {
    float advance = 0;   // pen movement after the glyph
    // The inked box relative to the pen on the baseline, y up.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    int face = 0;        // which face of a font stack supplies the glyph
    bool found = true;   // false: no face has it (drawn as the primary's missing-glyph box)
};

class IGlyphMetrics {
public:
    virtual ~IGlyphMetrics() = default;
    virtual GlyphMetrics Glyph(char32_t codepoint, float size) const = 0;
    virtual float Ascent(float size) const = 0;    // above the baseline, positive
    virtual float Descent(float size) const = 0;   // below the baseline, negative
    virtual float LineHeight(float size) const = 0;
};

}  // namespace Engine
