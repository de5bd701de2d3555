#pragma once
// Places the characters of a parsed rich text inside a rect: lines broken at '\n'
// and, with wrapping on, at spaces where the next word would cross the right edge
// (a word longer than the whole width is broken between characters); each line
// aligned left, centre or right, the block aligned top, middle or bottom. Text that
// does not fit overflows the rect; nothing is cut. Coordinates: the rect's own
// space, y up.
//
// Monospaced characters (<mspace>) advance by the fixed amount and are centred in
// it. Zero-width joiners and variation selectors take no room.
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Text/IGlyphMetrics.h"
#include "engine/Text/RichTextParser.h"

namespace Engine {

enum class TextAlignment {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight
};

struct TextLayoutSettings {
    Rect rect;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    float lineSpacing = 1;   // multiple of the font's line height
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    std::size_t charIndex = 0;   // index into ParsedRichText::chars
    Vector2 pen;                 // pen on the baseline, where the glyph's origin goes
    Rect cell;                   // the character's box: advance wide, line tall
    GlyphMetrics metrics;
    int line = 0;
    int link = -1;
    bool visible = true;         // false for spaces and zero-width marks
};

class TextLayout {
public:
    static TextLayout Build(const ParsedRichText& text, const IGlyphMetrics& font, const TextLayoutSettings& settings);

    const std::vector<PlacedGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<std::string>& Links() const { return _links; }
    int LineCount() const { return _lineCount; }
    // The box around all lines (line boxes, not ink).
    Rect Bounds() const { return _bounds; }
    // The widest line's width and the block's height; what the text would need.
    Vector2 PreferredSize() const { return {_bounds.width, _bounds.height}; }
    // The box around the inked parts of the visible glyphs: what is drawn. Empty, at
    // the block's origin, when nothing is.
    Rect InkBounds() const;

    // Index of the link whose characters cover the point (rect space), or -1.
    int FindLink(Vector2 point) const;
    // The id of that link, or "" when none.
    std::string FindLinkId(Vector2 point) const;

private:
    std::vector<PlacedGlyph> _glyphs;
    std::vector<std::string> _links;
    int _lineCount = 0;
    Rect _bounds;
};

}  // namespace Engine
